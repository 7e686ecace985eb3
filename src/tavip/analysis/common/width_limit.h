#pragma once

#include <tavip/framework/exceptions.h>
#include <tavip/framework/filter.h>
#include <tavip/framework/strings.h>

namespace Tavrenna::TavIp {

// The widest row of 24-bit pixels that fits in one strip.
inline constexpr int kMaxColorPageWidth = 26666;

// Throws the filter's TavFilterException for a wider page.
inline void RefuseTooWidePage(const TavIpFilter& filter, const ITavIpImage& image) {
  if (image.GetWidth() > kMaxColorPageWidth) {
    throw TavFilterException(filter.GetName(), Message("SourceImageTooWide"));
  }
}

}  // namespace Tavrenna::TavIp
