/*
 * Turns a header's claims into a record without pixels, checking the size while still 64-bit,
 * before it is narrowed to int.
 */
#include <algorithm>
#include <limits>

#include <tavip/kit/formats/file_format.h>

namespace Ostrem {

ZrmResult DescribePage(const PageClaims& claims, tag_IMAGEREC& page) {
  if (std::min(claims.width, claims.height) < 1 ||
      std::max(claims.width, claims.height) > kMaxImageSize) {
    return kErrBadData;
  }

  constexpr std::uint64_t kHighestDpi = std::numeric_limits<std::uint16_t>::max();
  page = DescribeImage(int(claims.width), int(claims.height));
  // Capped rather than wrapped: a claim of 65536 is stored as 65535, not 0.
  page.horizontalDpi = std::uint16_t(std::min(claims.horizontalDpi, kHighestDpi));
  page.verticalDpi = std::uint16_t(std::min(claims.verticalDpi, kHighestDpi));
  page.formatCode = std::uint16_t(claims.format);
  return kOk;
}

}  // namespace Ostrem
