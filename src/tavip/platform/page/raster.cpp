/*
 * Creates pages and gives direct access to their pixels. ViewPage only points into a page, while
 * PageCanvas allocates one whose rows are filled through Row before Finish hands it over, as
 * CopyToPage does. ReplacePage moves the contents of one page into another that callers already
 * hold.
 */
#include <algorithm>

#include <tavip/platform/page/page_struct.h>
#include <tavip/platform/page/raster.h>

namespace Tavrenna {

Raster ViewPage(const TavmPageStruct* page) {
  if (!page) throw PageException(ERR_BAD_ARGUMENT);
  const PageContents& contents = page->contents;
  if (contents.storedBytes < contents.PromisedBytes()) throw PageException(kTavmErrShortPage);
  return {.format = contents.format,
          .width = contents.width,
          .height = contents.height,
          .pixels = contents.pixels.get(),
          .stride = static_cast<std::ptrdiff_t>(contents.format.RowBytes(contents.width)),
          .palette = &contents.palette,
          .xResolution = contents.xResolution,
          .yResolution = contents.yResolution,
          .orientation = contents.orientation};
}

PageCanvas::PageCanvas(const Raster& model, PageFormat format, int width, int height)
    : m_page(NewEmptyPage()) {
  PageContents& contents = m_page->contents;
  contents.format = format;
  contents.width = width;
  contents.height = height;
  contents.xResolution = model.xResolution;
  contents.yResolution = model.yResolution;
  contents.orientation = model.orientation;
  if (format.IsPalette() && model.palette) contents.palette = *model.palette;
  // Reserve works from the tags, so these are set first, and m_pixels is taken only after it has
  // made room. Counting all bytes as stored lets ViewPage accept the page.
  contents.storedBytes = contents.Reserve();
  m_pixels = contents.pixels.get();
  m_rowBytes = format.RowBytes(width);
}

TavmPagePtr NewEmptyPage() {
  return TavmPagePtr(std::make_unique<TavmPageStruct>().release());
}

TavmPagePtr CopyToPage(const Raster& source) {
  PageCanvas copy(source, source.format, source.width, source.height);
  // Going by rows leaves out any padding and allows a negative stride, with which ReorientPage
  // turns a page over.
  for (int y = 0; y < source.height; ++y) std::copy_n(source.Row(y), copy.RowBytes(), copy.Row(y));
  return copy.Finish();
}

void ReplacePage(TavmPageStruct& target, TavmPagePtr source) {
  target.contents = std::move(source->contents);
  target.NoteChange();
}

}  // namespace Tavrenna
