/*
 * Converts a page by reading it in strips and storing them in a new grey or RGB page. Provide
 * drives the creator in a fixed order: BeginImage, a WriteStrip for each strip, then EndImage.
 */
#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/bridge/strip_stream.h>
#include <tavip/framework/bridge/strip_walk.h>

namespace TavIpLib {

using namespace Tavrenna;

// The rectangle is ignored: strips are stored in the order in which they arrive.
void CTavmImageCreator::WriteStrip(std::span<std::uint8_t> pixels, const TavmRect&) {
  CheckStatus(TavmStorePageData(m_page.Get(), pixels.data(), pixels.size()));
}

int CTavmImageCreator::EndImage() {
  return CheckStatus(TavmEndPage(m_page.Get()));
}

CTavmPageHandle CTavmColorImageCreator::CreatePage(const CTavmPageHandle& source) {
  return CreateResultPage(source.Get(), kRgbPage);
}

CTavmPageHandle CTavmGreyImageCreator::CreatePage(const CTavmPageHandle& source) {
  return CreateResultPage(source.Get(), kGreyPage);
}

int CTavmImageProvider::Provide(ITavmImageCreator& creator) {
  const int width = m_source->GetWidth();
  if (width <= 0) throw PageStatusException(kTavmErrBadSize);
  // A colour row of 43,690 pixels takes 131,070 bytes, so one fits into 0x20000. At 43,691 pixels
  // the division gives 0, and the page is refused before the creator is started.
  const int rowsPerStrip = kMaxStripBytes / (GetBytesPerPixel() * width);
  if (rowsPerStrip == 0) throw PageStatusException(ERR_WIDTH_TOO_LARGE);

  creator.BeginImage(*m_source);
  ForEachStrip(m_source->Get(),
               {.format = GetPixelFormat(),
                .area = TavmRect{0, 0, width, m_source->GetHeight()},
                .rowsPerStrip = rowsPerStrip},
               [&](Strip& strip) { creator.WriteStrip(strip.pixels, strip.rect); });
  return creator.EndImage();
}

}  // namespace TavIpLib
