// What filters found on a page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <tavip/framework/color_mark.h>
#include <tavip/platform/annotation/document.h>
#include <tavip/platform/barcode/barcode.h>

namespace Tavrenna::TavIp {

class TavIpFilter;
class TavIpResult;

// The results of a chain: one entry for each filter that ran, in running order.
class FilterResults {
 public:
  struct Entry {
    std::shared_ptr<TavIpFilter> Filter;
    std::shared_ptr<const TavIpResult> Result;
  };

  void Add(std::shared_ptr<TavIpFilter> filter, TavIpResult result);
  // The filter's result, or null when it did not run.
  const TavIpResult* Find(const TavIpFilter& filter) const;

  std::size_t size() const { return m_entries.size(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

 private:
  std::vector<Entry> m_entries;
};

// The findings of one filter on one page, by key and in the order they were added. Each filter's
// header names its keys and their types:
//
//   const double degrees = result.Get<double>("SkewAngle");
class TavIpResult {
 public:
  using Value =
      std::variant<bool, std::int16_t, int, float, double, std::string, TavBarcodeType, BarcodeList,
                   ColorMarkList, std::shared_ptr<Annotation::AnnotationDocument>, FilterResults>;
  using Entry = std::pair<std::string, Value>;

  // Throws ArgumentException when the key is taken.
  void Add(std::string key, Value value);

  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  // Throws ArgumentException unless the key holds a value of exactly this type.
  template <typename T>
  const T& Get(std::string_view key) const {
    if (const T* value = std::get_if<T>(Find(key))) return *value;
    ThrowNoSuchValue(key);
  }

  std::size_t size() const { return m_entries.size(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

  // "TavIpResult:", then a line "Key: SkewAngle; Value: 2.5" for each entry.
  std::string ToString() const;

 private:
  const Value* Find(std::string_view key) const;
  [[noreturn]] static void ThrowNoSuchValue(std::string_view key);

  std::vector<Entry> m_entries;
};

}  // namespace Tavrenna::TavIp
