// Making, describing and destroying images. The entries without a ZRM_ name, and those for ROIs,
// are in the core headers included here.
//
// An argument called `image` takes only an image handle; one called `handle` takes a ROI as well.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_info.h>
#include <tavip/kit/core/images.h>
#include <tavip/kit/core/result.h>
#include <tavip/kit/core/roi.h>

namespace Ostrem {

// The handle of a new white image, to be released with ZRM_DestroyImage. Its bytes per row are
// worked out, its flags start at 0, and a resolution or format code of 0 becomes the default.
ZrmResult ZRM_NewImage(const tag_IMAGE* info);
ZrmResult ZRM_NewBlankImage(int width, int height);

ZrmResult ZRM_DestroyImage(ImageHandle image);

// Returns `handle` for an image and 0 for a ROI.
ZrmResult ZRM_GetImageInfo(int handle, tag_IMAGE* info);

// A change of size or of bytes per row discards the pixels, as in ChangeImage.
ZrmResult ZRM_SetImageInfo(ImageHandle image, const tag_IMAGE* info);

// A negative `verticalDpi` leaves both resolutions as they are.
ZrmResult ZRM_SetImageDpi(ImageHandle image, int verticalDpi, std::uint16_t horizontalDpi);

// Either output may be null. Returns what ZRM_GetImageInfo does.
ZrmResult GetImageDpi(int handle, std::uint16_t* verticalDpi, std::uint16_t* horizontalDpi);

// What ZRM_SetImageFlags does with the bits; any other value changes nothing.
inline constexpr int kFlagsSet = 1;
inline constexpr int kFlagsClear = 2;
inline constexpr int kFlagsToggle = 3;

// Only kImageProtected and kImageKeepRunCoded are reported or changed.
ZrmResult ZRM_GetImageFlags(int handle);
ZrmResult ZRM_SetImageFlags(ImageHandle image, int bits, int operation);

}  // namespace Ostrem
