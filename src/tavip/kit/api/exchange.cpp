/*
 * Exchanges images with other programs as DIBs, as bitmaps and through the clipboard. On the way
 * out, Export opens the image or ROI for reading and lets MakeDib or MakeBitmap build the handle;
 * handle and error share one result, which the public entries split again. On the way in, one-bit
 * bitmaps are combined row by row and deeper ones are first made monochrome. The clipboard entries
 * are built from the same pieces.
 */
#include <vector>

#include <tavip/kit/api/exchange.h>
#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/roi.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/system/clipboard.h>

namespace Ostrem {
namespace {

using Tavrenna::DeviceBitmap;

// These two return the new handle or the error.
ZrmResult MakeDib(ImageHandle image) {
  ZrmResult status = kOk;
  const Tavrenna::GlobalHandle dib = ExportDibCore(image, &status);
  return status < 0 ? status : dib;
}

ZrmResult MakeBitmap(ImageHandle image) {
  const tag_IMAGEREC& page = *GetImageRecord(image);
  const std::size_t rowLength = StrideFor(page.width);
  std::vector<std::uint8_t> rows(rowLength * page.height);
  if (const ZrmResult copied = CopyRowsOut(rows, rowLength, image, kRowsTopDown); copied < 0) {
    return copied;
  }
  const Tavrenna::BitmapHandle bitmap = Tavrenna::CreateBitmap(page.width, page.height, 1, rows);
  return bitmap != 0 ? bitmap : kErrNoMemory;
}

ZrmResult Export(int handle, ZrmResult (*make)(ImageHandle)) {
  // Asked only for its error, so that a refused handle goes no further.
  if (const ZrmResult type = GetRoiInfo(handle, kRoiFieldType); type < 0) return type;
  return OnWorkImage(handle, Access::kRead,
                     [&](const tag_IMAGEREC& page) { return make(GetImageHandle(page)); });
}

ZrmResult ImportMonoBitmap(const DeviceBitmap& bitmap) {
  ScopedImage image(NewBlankImage(bitmap.width, bitmap.height));
  if (!image) return image.Handle();
  tag_IMAGEREC& page = *image;
  // The first palette entry decides the polarity: with its blue byte at 255, zero bits count as
  // white and the rows are combined by XOR rather than copied.
  const bool zeroIsWhite = bitmap.palette[0].rgbBlue == UINT8_MAX;
  const int op = zeroIsWhite ? kOpBlacken | kOpXor : kOpCopy;
  for (int y = 0; y < page.height; ++y) {
    CombineBits(page.Row(y), 0, &bitmap.bits[y * bitmap.WidthBytes()], 0, page.width, op);
  }
  return image.Release();
}

ZrmResult ImportColourBitmap(const DeviceBitmap& bitmap) {
  if (bitmap.width > kMaxImageSize) return kErrBadArgument;
  const std::size_t rowLength = Tavrenna::DibRowBytes(bitmap.width, 1);
  // The image is as wide as a full DIB row, which is padded to 4 bytes, so that the rows fit
  // exactly: a width of 100 takes 16 bytes and gives 128 pixels.
  ScopedImage image(NewBlankImage(static_cast<int>(rowLength * 8), bitmap.height));
  if (!image) return image.Handle();
  const ZrmResult result = CopyRowsIn(ToMonochromeDibRows(bitmap), rowLength, image.Handle());
  return result < 0 ? result : image.Release();
}

int WithDefaultFormats(int formats) {
  return formats == 0 ? kClipboardBitmap | kClipboardDib : formats;
}

}  // namespace

Tavrenna::GlobalHandle ZRM_ExportDib(int handle, std::uint16_t* status) {
  return SplitOffStatus(Export(handle, MakeDib), status);
}

Tavrenna::BitmapHandle ZRM_ExportBitmap(int handle, std::uint16_t* status) {
  return SplitOffStatus(Export(handle, MakeBitmap), status);
}

ZrmResult ZRM_ImportDib(Tavrenna::GlobalHandle dib) {
  // The temporary lives to the end of the statement, so the memory stays locked while the DIB is
  // read.
  return ImportDibCore(Tavrenna::LockedGlobal(dib).Bytes());
}

ZrmResult ZRM_ImportBitmap(Tavrenna::BitmapHandle bitmap) {
  const auto found = Tavrenna::FindBitmap(bitmap);
  if (!found) return kErrBadArgument;
  return Guarded([&] {
    return found->bitsPerPixel == 1 ? ImportMonoBitmap(*found) : ImportColourBitmap(*found);
  });
}

int ZRM_IsMonoBitmap(Tavrenna::BitmapHandle bitmap) {
  const auto found = Tavrenna::FindBitmap(bitmap);
  return found && found->bitsPerPixel == 1 ? 1 : 0;
}

ZrmResult ZRM_ImageToClipboard(int handle, int formats) {
  Tavrenna::Clipboard clipboard;
  if (!clipboard) return kErrClipboardBusy;
  // From here on the old contents are gone, even if an export below fails.
  clipboard.Empty();
  formats = WithDefaultFormats(formats);
  SetDibMarking(formats & kClipboardMarked);

  if (formats & kClipboardBitmap) {
    const ZrmResult bitmap = Export(handle, MakeBitmap);
    if (bitmap < 0) return bitmap;
    clipboard.SetBitmap(bitmap);
  }
  const ZrmResult dib = formats & kClipboardDib ? Export(handle, MakeDib) : kErrBadArgument;
  if (dib > 0) clipboard.SetDib(dib);
  return dib;
}

ZrmResult ZRM_ImageFromClipboard(int formats) {
  const Tavrenna::Clipboard clipboard;
  if (!clipboard) return kErrClipboardBusy;
  formats = WithDefaultFormats(formats);

  // The DIB is tried first, and the bitmap only if that is absent or fails. A failed DIB import
  // keeps its own error when there is no bitmap to fall back on; otherwise the bitmap's outcome
  // replaces it. Colour bitmaps are refused here, although ZRM_ImportBitmap accepts them.
  ZrmResult result = kErrClipboardEmpty;
  if (formats & kClipboardDib && clipboard.GetDib()) result = ZRM_ImportDib(clipboard.GetDib());
  const Tavrenna::BitmapHandle bitmap = clipboard.GetBitmap();
  if (result < 0 && formats & kClipboardBitmap && bitmap) {
    result = ZRM_IsMonoBitmap(bitmap) ? ZRM_ImportBitmap(bitmap) : kErrNotBitonal;
  }
  return result;
}

}  // namespace Ostrem
