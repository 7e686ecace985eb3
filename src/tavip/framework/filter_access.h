#pragma once

#include <tavip/framework/filter.h>

namespace Tavrenna::TavIp {

// What the library itself may do with any filter, and applications may not.
struct FilterAccess {
  using ProcessorLink = TavIpFilter::ProcessorLink;

  // Runs the filter under its lock. Failures of the pixel layer become TavFilterException.
  static FilterOutput Run(TavIpFilter& filter, TavIpImage& image, TavIpResult& result);

  // The typed run alone, for a filter that uses another as one of its steps.
  template <std::derived_from<ITavIpImage> Image>
  static FilterOutput Run(TavIpFilter& filter, Image& image, TavIpResult& result,
                          bool allowModify) {
    return filter.Run(image, result, allowModify);
  }

  static bool CanProcessColorFormat(const TavIpFilter& filter, ColorFormat format) {
    return filter.CanProcessColorFormat(format);
  }
  static ColorFormat GetPreferredColorFormat(const TavIpFilter& filter, ColorFormat format) {
    return filter.GetPreferredColorFormat(format);
  }
  static ImageType GetUsedImageType(const TavIpFilter& filter) { return filter.GetUsedImageType(); }

  // The processor whose list the filter was put into, or null.
  static TavIpFilterProcessor* GetProcessor(const TavIpFilter& filter);
  // An empty link frees the filter. Linking a filter that is not free throws TavException.
  static void SetProcessor(TavIpFilter& filter, ProcessorLink link);
};

// Call inside a catch block. Throws the caught exception on, as the filter's TavFilterException if
// it is a failure of the pixel layer or of memory.
[[noreturn]] void RethrowAsFailureOf(const TavIpFilter& filter);

}  // namespace Tavrenna::TavIp
