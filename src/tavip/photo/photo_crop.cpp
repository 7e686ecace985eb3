/*
 * Reads a page into a pixel buffer, lets CropToDocument work on it as a photo, and builds a new
 * page from what the photo then holds. The buffer has to last as long as the photo borrows it, so
 * it is released early only when the photo has storage of its own.
 */
#include <tavip/framework/bridge/page_handle.h>
#include <tavip/photo/document_crop.h>
#include <tavip/photo/photo_crop.h>

namespace TavIpLib::Photo {

using namespace Tavrenna;

TavmPagePtr PhotoCrop::run(const TavmPageStruct* source) {
  const BorrowedPageHandle page(source);
  const bool colour = page->GetSamplesPerPixel() >= kColour;
  const bool bitonal = !colour && page->GetBitsPerSample() == 1;
  const int channels = colour ? kColour : kGrey;

  // The photo works in the buffer that the page was read into, which saves a copy.
  PixelBuffer pixels = page->GetPixels(colour ? kFormatRgb24 : kFormatGrey8);
  // The leading size_t keeps the product from being worked out in int.
  const std::size_t byteCount = std::size_t{1} * page->GetWidth() * page->GetHeight() * channels;
  RawImage photo(RawArray<std::uint8_t>::Borrow({pixels.get(), byteCount}));
  photo.Create(page->GetWidth(), page->GetHeight(), channels, pixels.get(), 0,
               /*checkBilevel=*/true);
  CropToDocument(photo);
  if (!photo.Pixels().borrowed()) pixels.reset();  // Makes room for the result page.

  std::span<std::uint8_t> rows = photo.Bytes();
  // Bitonal rows are packed within their own buffer, and the span shrinks to the packed bytes.
  if (bitonal) rows = rows.first(PackBilevelRows(photo.Width(), photo.Height(), rows));
  CTavmPageHandle result;
  result.CreateFromPixels(channels, bitonal ? 1 : 8,
                          colour ? kPhotometricRgb : kPhotometricBlackIsZero, photo.Width(),
                          photo.Height(), rows);
  return result.Release();
}

}  // namespace TavIpLib::Photo
