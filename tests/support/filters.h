// Running filters in tests the way an application does.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gmock/gmock.h>

#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/framework/custom_filter.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/filter_processor.h>
#include <tavip/framework/serialization.h>

#include "support/pages.h"

namespace TavIpTest {

struct FilterRun {
  PagePtr page;  // Null when the page passed unchanged.
  Tavrenna::TavIp::TavIpResult result;
};

// Runs a clone of the filter as the only step of a processor.
FilterRun RunFilter(const Tavrenna::TavIp::TavIpFilter& filter, const Tavrenna::TavImage& page);

// The filter after it was saved as XML and loaded again.
template <typename Filter>
std::shared_ptr<Filter> ThroughXml(const Filter& filter) {
  namespace Xml = Tavrenna::TavIp::Serialization;
  return Xml::FromXml<Filter>(Xml::ToXml(filter));
}

// Matches a callable that throws `Failure` with exactly this message.
template <typename Failure>
auto ThrowsText(const std::string& message) {
  return testing::ThrowsMessage<Failure>(testing::StrEq(message));
}

// Matches a callable that throws the TavFilterException of the filter with this name.
inline auto FailsInFilter(const std::string& name) {
  using Tavrenna::TavIp::TavFilterException;
  return testing::Throws<TavFilterException>(
      testing::Property(&TavFilterException::GetFilterName, name));
}

// An application's own filter, made of a function. It takes pages in `format` only.
class LambdaFilter final : public Tavrenna::TavIp::CustomFilter {
 public:
  using Body = std::function<PagePtr(Tavrenna::TavImage&, Tavrenna::TavIp::TavIpResult&)>;

  explicit LambdaFilter(Body body, Tavrenna::ColorFormat format = Tavrenna::ColorFormat::Rgb)
      : CustomFilter("Lambda"), m_body(std::move(body)), m_format(format) {}

  std::shared_ptr<TavIpFilter> Clone() const override {
    return std::make_shared<LambdaFilter>(*this);
  }

 private:
  PagePtr ProcessImage(Tavrenna::TavImage& image, Tavrenna::TavIp::TavIpResult& result,
                       bool) override {
    return m_body(image, result);
  }
  bool CanProcessImageFormat(Tavrenna::ColorFormat format) const override {
    return format == m_format;
  }
  Tavrenna::ColorFormat GetPreferredImageFormat(Tavrenna::ColorFormat) const override {
    return m_format;
  }

  Body m_body;
  Tavrenna::ColorFormat m_format;
};

// Keeps the kit started for a scope, and fails the test when a kit image, a ROI, a block of global
// memory or a page is left over at its end.
class FilterLeakCheck {
 public:
  ~FilterLeakCheck();

 private:
  TavIpLib::KitUser m_kit;
  PageLeakCheck m_pages;
};

// A fixture with that check.
class FilterTest : public testing::Test {
  FilterLeakCheck m_leakCheck;
};

// A page whose tags promise twice the rows that it holds.
PagePtr MakeTruncatedPage(Tavrenna::ColorFormat format);

}  // namespace TavIpTest
