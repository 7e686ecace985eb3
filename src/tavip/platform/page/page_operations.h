// Operations that make a new page from a whole one. They throw PageException.
#pragma once

#include <tavip/platform/page/binarize.h>
#include <tavip/platform/page/raster.h>
#include <tavip/platform/page/tones.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

// The same picture in any supported format; `settings` apply when it becomes bitonal.
TavmPagePtr ConvertPage(const Raster& source, PageFormat format,
                        const BinarizeSettings& settings = {});

// Lets an operation that knows only `format` work on any page: there and back again.
template <typename Operation>
TavmPagePtr ApplyInFormat(const Raster& source, PageFormat format, Operation operation) {
  if (source.format == format) return operation(source);
  const TavmPagePtr result = operation(ViewPage(ConvertPage(source, format).get()));
  return ConvertPage(ViewPage(result.get()), source.format);
}

// The part of the picture under `area`, in the same format. What lies outside the source gets the
// nearest colour to `fill` that the format has.
TavmPagePtr ExtractPageArea(const Raster& source, const Rectangle& area, Color fill);

// Brightness and contrast of red, green and blue; see ToneCurve. Grey uses the mean of the three.
// The format stays.
TavmPagePtr AdjustTones(const Raster& source, ChannelTones brightness, ChannelTones contrast);

// One of the eight ways to lay a page down: the axes are swapped first, then the result is flipped.
struct Reorientation {
  bool swapAxes = false;
  bool flipLeftRight = false;
  bool flipTopBottom = false;
};

// Swapping the axes also swaps the resolutions.
TavmPagePtr ReorientPage(const Raster& source, Reorientation how);

// Resamples to a new size; the resolution tags stay. Smoothing averages areas when it reduces and
// interpolates when it enlarges, and it turns a palette page into RGB. Otherwise the format stays.
TavmPagePtr ResizePage(const Raster& source, int width, int height, bool smooth);

}  // namespace Tavrenna
