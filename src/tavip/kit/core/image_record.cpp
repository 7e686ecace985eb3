#include <algorithm>
#include <cstring>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/words.h>

namespace Ostrem {
namespace {

bool IsValidSide(int pixels, int stride) {
  return pixels >= 1 && pixels <= kMaxImageSize && stride >= BytesForPixels(pixels) &&
         stride <= UINT16_MAX;
}

}  // namespace

tag_IMAGEREC DescribeImageLike(const tag_IMAGEREC& model, int width, int height) {
  tag_IMAGEREC image{.verticalDpi = model.verticalDpi,
                     .horizontalDpi = model.horizontalDpi,
                     .formatCode = model.formatCode};
  SetImageSize(image, width, height);
  SetImageName(image.name, ImageName(model.name));
  return image;
}

bool HasValidGeometry(const tag_IMAGEREC& image) {
  return IsValidSide(image.width, image.stride) && IsValidSide(image.height, image.rotatedStride);
}

void SetImageName(char (&name)[kImageNameSize], std::string_view text) {
  const std::size_t length = text.copy(name, kImageNameSize - 1);
  std::fill(name + length, name + kImageNameSize, '\0');
}

std::string_view ImageName(const char (&name)[kImageNameSize]) {
  return {name, strnlen(name, kImageNameSize - 1)};
}

}  // namespace Ostrem
