#pragma once

#include <functional>

#include <tavip/framework/filter.h>

namespace Tavrenna::TavIp {

// A filter's kit operation. It changes the image or ROI `pageHandle`; `image` tells the page's size
// and resolution.
using OstremFilterRun =
    std::function<void(const OstremImage& image, int pageHandle, TavIpResult& result)>;

// Runs a kit operation so that it honours the filter's region. A region that misses the page counts
// as none. The caller holds the kit lock.
class OstremFilter {
 public:
  OstremFilter(const TavIpFilter& filter, OstremFilterRun run)
      : m_OstremFilter(filter), m_OstremFilterRun(std::move(run)) {}

  // Works in `image` when it may be modified, and otherwise in a copy.
  FilterOutput Run(OstremImage& image, TavIpResult& result, bool allowModify) const;

 private:
  void RunInRegion(OstremImage& image, TavIpResult& result) const;

  const TavIpFilter& m_OstremFilter;
  OstremFilterRun m_OstremFilterRun;
};

}  // namespace Tavrenna::TavIp
