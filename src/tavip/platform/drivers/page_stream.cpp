/*
 * Carries a page between its stored form and the tags and byte blocks that drivers exchange.
 * AnnouncePage writes the page tags and PageSender cuts the rows into blocks; at the other end
 * PageFromTags builds an empty page from those tags and DataBlock unwraps each block. The two tag
 * lists have to match, since the blocks say nothing of width or format.
 */
#include <algorithm>

#include <tavip/platform/drivers/driver_state.h>
#include <tavip/platform/drivers/page_stream.h>
#include <tavip/platform/page/bit_rows.h>
#include <tavip/platform/page/resolution.h>

namespace Tavrenna {
namespace {

void SetResolutionTag(const TavdContext& driver, int tag, std::int32_t packed) {
  // Filled in before the split, so that a page without a resolution announces the default one.
  const std::int32_t usable = ResolutionOrDefault(packed);
  const TavdRational value{PackedNumerator(usable), PackedDenominator(usable)};
  ThrowIfFailed(driver.Send(DRVMSG_SET_RATIONAL_TAG, tag, ToParam(&value)));
}

}  // namespace

PageFormat GetFormatTags(const TavdContext& driver) {
  return {GetLongTag(driver, kTagSamplesPerPixel), GetLongTag(driver, kTagBitsPerSample),
          GetLongTag(driver, kTagPhotometric)};
}

void SetFormatTags(const TavdContext& driver, PageFormat format) {
  SetLongTag(driver, kTagSamplesPerPixel, format.samplesPerPixel);
  SetLongTag(driver, kTagBitsPerSample, format.bitsPerSample);
  SetLongTag(driver, kTagPhotometric, format.photometric);
}

void AnnouncePage(const TavdContext& driver, const Raster& page) {
  SetFormatTags(driver, page.format);
  SetLongTag(driver, kTagImageWidth, page.width);
  SetLongTag(driver, kTagImageLength, page.height);
  SetLongTag(driver, kTagCompression, kCompressionNone);
  SetLongTag(driver, kTagOrientation, page.orientation);
  SetResolutionTag(driver, kTagXResolution, page.xResolution);
  SetResolutionTag(driver, kTagYResolution, page.yResolution);
  // Set to 0 for other formats, which clears a palette left by an earlier page.
  SetPointerTag(driver, DRVTAG_COLOR_MAP, page.format.IsPalette() ? ToParam(page.palette) : 0);
}

TavmPagePtr PageFromTags(const TavdContext& driver) {
  TavmPagePtr page = NewEmptyPage();
  for (const int tag : {kTagImageWidth, kTagImageLength, kTagSamplesPerPixel, kTagBitsPerSample,
                        kTagPhotometric, kTagCompression, kTagOrientation}) {
    ThrowIfFailed(TavmSetTag(page.get(), tag, GetLongTag(driver, tag)));
  }
  for (const int tag : {kTagXResolution, kTagYResolution}) {
    TavdRational value;
    ThrowIfFailed(driver.Send(DRVMSG_GET_RATIONAL_TAG, tag, ToParam(&value)));
    ThrowIfFailed(TavmSetTag(page.get(), tag, PackResolution(value.numerator, value.denominator)));
  }
  if (const TavdParam palette = GetPointerTag(driver, DRVTAG_COLOR_MAP)) {
    ThrowIfFailed(TavmSetColorMap(page.get(), *FromParam<const TavmColorMap>(palette)));
  }
  return page;
}

std::span<std::uint8_t> DataBlock(TavdParam p1, TavdParam p2) {
  if (!p2) throw PageException(ERR_BAD_ARGUMENT);
  // Keeps the low 16 bits: a count of 65536 would become 0, while the 61440 of kPipeBlockBytes
  // fits.
  return {FromParam<std::uint8_t>(p2), static_cast<std::uint16_t>(p1)};
}

void SendToSink(const TavdContext& driver, std::span<std::uint8_t> block) {
  if (!driver.sinkHandle || block.empty()) return;
  ThrowIfFailed(driver.sink(driver.sinkHandle, DRVMSG_PAGE_DATA,
                            static_cast<TavdParam>(block.size()), ToParam(block.data())));
}

// With 1000 rows of 100 bytes and a buffer of 61440, the first call sends 61440 bytes, and the
// second sends the remaining 38560 and returns false. The buffer must not be empty, or the
// position never advances.
bool PageSender::SendBlock(const TavdContext& driver, std::span<std::uint8_t> buffer) {
  const std::size_t total = m_page.RowBytes() * m_page.height;
  const auto block = buffer.first(std::min(buffer.size(), total - m_position));
  std::copy_n(m_page.pixels + m_position, block.size(), block.data());
  // Done before m_position moves on, as it is taken for the start of this block. The bytes changed
  // are those of the copy, not the page's.
  WhitenPadding(block);
  m_position += block.size();
  SendToSink(driver, block);
  return m_position < total;
}

// A receiver that works on whole bytes would otherwise see a black line down the right edge.
void PageSender::WhitenPadding(std::span<std::uint8_t> block) const {
  const std::uint8_t padding = PaddingMask(m_page.width);
  if (!m_page.format.IsBitonal() || padding == 0) return;
  const std::uint8_t white = m_page.format == kBitonalPage ? 0 : padding;
  const std::size_t rowBytes = m_page.RowBytes();
  // The first index is the last byte of the row in which the block starts. With 100-byte rows and
  // a start at 61440, 40 bytes into a row, it is 59, then 159 and so on.
  for (std::size_t i = rowBytes - 1 - m_position % rowBytes; i < block.size(); i += rowBytes) {
    block[i] = (block[i] & ~padding) | white;
  }
}

}  // namespace Tavrenna
