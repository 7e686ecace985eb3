/*
 * Builds new pages by reading a raster row by row through an AreaReader. Conversion to a bitonal
 * format goes through Binarize first unless the settings amount to a split at mid grey; extraction
 * keeps the source's format and fills what lies outside it.
 */
#include <tavip/platform/page/area_reader.h>
#include <tavip/platform/page/page_operations.h>

namespace Tavrenna {
namespace {

TavmPagePtr ReadIntoPage(const Raster& source, PageFormat format, const Rectangle& area,
                         Color fill) {
  AreaReader reader(source, format, fill);
  Raster model = source;
  // The pixel values index the reader's palette, which may not be the source's, so the canvas must
  // be given that one.
  model.palette = &reader.Palette();
  PageCanvas result(model, format, area.Width, area.Height);
  for (int y = 0; y < area.Height; ++y) {
    reader.ReadRow(area.X, std::int64_t{area.Y} + y, area.Width, result.Row(y));
  }
  return result.Finish();
}

}  // namespace

TavmPagePtr ConvertPage(const Raster& source, PageFormat format, const BinarizeSettings& settings) {
  if (format.IsBitonal() && !settings.SplitsAtMidGrey()) {
    TavmPagePtr bitonal = Binarize(source, settings);
    return format == kBitonalPage ? std::move(bitonal)
                                  : ConvertPage(ViewPage(bitonal.get()), format);
  }
  return ReadIntoPage(source, format, {0, 0, source.width, source.height}, Color::White);
}

TavmPagePtr ExtractPageArea(const Raster& source, const Rectangle& area, Color fill) {
  return ReadIntoPage(source, source.format, area, fill);
}

}  // namespace Tavrenna
