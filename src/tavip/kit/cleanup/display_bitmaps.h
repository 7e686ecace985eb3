// Scaled-down pictures of a page for the screen, in grey or in black and white.
//
// The caller owns the bitmap or memory block that is returned. On failure that is 0, and `status`
// holds the low 16 bits of the kit's code; on success the status is 0.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <tavip/kit/cleanup/scale_settings.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/rect.h>
#include <tavip/platform/system/device_bitmap.h>
#include <tavip/platform/system/global_memory.h>

namespace Ostrem {

// The status that, on entry, asks ImageToScale for the unscaled page.
inline constexpr std::uint16_t kWantUnscaledBitmap = 1;

// The GlobalHandle of a packed DIB of the scaled image or ROI: of 8 bits a pixel for a reduction in
// kScaleGrey, else of 1. For kWantUnscaledBitmap, a monochrome BitmapHandle instead.
std::int32_t ImageToScale(int image, Percent xPercent, Percent yPercent, const tag_SCALE* scale,
                          std::uint16_t* status);

// Reductions of the part `rect` (null: all) of the result. The first takes any bitonal mode, the
// second only kScaleGrey.
Tavrenna::BitmapHandle ScaledMonoBitmap(const tag_IMAGEREC& source, Percent percent,
                                        const tag_SCALE& scale, const tag_RECT* rect,
                                        std::uint16_t& status);
Tavrenna::BitmapHandle ScaledGreyBitmap(const tag_IMAGEREC& source, Percent percent,
                                        const tag_RECT* rect, std::uint16_t& status,
                                        const tag_SCALE& scale);

// A packed DIB with the rows of a reduction's result in the order in which they lie; `scale` says
// whether they are grey.
Tavrenna::GlobalHandle ImageToGreyDib(int image, const tag_SCALE& scale, std::uint16_t& status);

using Palette = std::vector<Tavrenna::RGBQUAD>;

Palette NewBlackWhitePalette();
Palette NewGreyPalette(int count, int brightness, int contrast);

// Greys from white down to black; `brightness` and `contrast` are 0 to 255, 128 being neutral.
void FillGreyRamp(std::span<Tavrenna::RGBQUAD> entries, int brightness, int contrast);

}  // namespace Ostrem
