/*
 * Turns a scaled, reduced or unscaled page into a device bitmap or a packed DIB in a global memory
 * block. Each path starts from an image record, picks the palette and pixel depth that suit it,
 * and lets CopyRows lay out the rows at the length the target wants. Inside, one ZrmResult carries
 * either the new handle or a negative code; the public functions that take a status part the two
 * with SplitOffStatus as their last step.
 */
#include <algorithm>

#include <tavip/kit/cleanup/display_bitmaps.h>
#include <tavip/kit/cleanup/reduce.h>
#include <tavip/kit/cleanup/scale.h>
#include <tavip/kit/core/turns.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

using Tavrenna::RGBQUAD;

constexpr int kNeutral = 128;
constexpr int kBrightest = 255;
constexpr int kPaletteSize = 256;

// Lays the image's rows one after the other, each cut or padded to `rowBytes`.
void CopyRows(const tag_IMAGEREC& image, std::size_t rowBytes, std::span<std::uint8_t> rows) {
  // The shorter length wins, so neither the record's row nor the target's is overrun. Where
  // `rowBytes` is the longer one, the tail of each row keeps what the span held before.
  const std::size_t copied = std::min<std::size_t>(image.stride, rowBytes);
  for (int y = 0; y < image.height; ++y) std::copy_n(image.Row(y), copied, &rows[y * rowBytes]);
}

ZrmResult NewBitmap(const tag_IMAGEREC& image, int bitsPerPixel, const Palette& palette) {
  const std::size_t rowBytes = StrideFor(image.width * bitsPerPixel);
  std::vector<std::uint8_t> rows(rowBytes * image.height);
  CopyRows(image, rowBytes, rows);
  const Tavrenna::BitmapHandle bitmap =
      Tavrenna::CreateBitmap(image.width, image.height, bitsPerPixel, rows, palette);
  // A handle of 0 is not negative and would pass for success further up, so it becomes an error
  // code here.
  return bitmap != 0 ? bitmap : kErrNoMemory;
}

ZrmResult NewMonoBitmap(const tag_IMAGEREC& image) {
  return NewBitmap(image, 1, NewBlackWhitePalette());
}

Palette PaletteFor(const tag_SCALE& scale) {
  return scale.mode == kScaleGrey
             ? NewGreyPalette(scale.greyLevels, scale.brightness, scale.contrast)
             : NewBlackWhitePalette();
}

ZrmResult NewDib(const tag_IMAGEREC& image, const tag_SCALE& scale) {
  const bool isGrey = scale.mode == kScaleGrey;
  const Palette palette = PaletteFor(scale);
  // A grey row holds one byte a pixel, so the grey DIB is as wide as the stride, padding included.
  // A positive biHeight declares the first stored row to be the bottom one, while the rows are
  // copied as they lie; any reordering has to happen before this call.
  Tavrenna::BITMAPINFOHEADER header{.biWidth = isGrey ? image.stride : image.width,
                                    .biHeight = image.height,
                                    .biBitCount = std::uint16_t(isGrey ? 8 : 1),
                                    .biXPelsPerMeter = image.horizontalDpi,
                                    .biYPelsPerMeter = image.horizontalDpi,
                                    .biClrUsed = std::uint32_t(palette.size())};
  const std::size_t rowBytes = Tavrenna::DibRowBytes(header.biWidth, header.biBitCount);
  header.biSizeImage = std::uint32_t(rowBytes * image.height);

  // A packed DIB is a single block: header, colour table, rows. Readers find the first row by
  // biClrUsed, so the table written must have exactly that many entries.
  Tavrenna::GlobalBlock dib(
      Tavrenna::GlobalAlloc(sizeof header + palette.size() * sizeof(RGBQUAD) + header.biSizeImage));
  if (!dib) return kErrNoMemory;
  const Tavrenna::LockedGlobal locked(dib.Handle());
  CopyRows(image, rowBytes, Tavrenna::WriteDibHeader(locked.Bytes(), header, palette));
  return dib.Release();
}

// `scale` is dereferenced below unless the percentages are an enlargement, so a reduction must
// pass one.
ZrmResult NewScaledDib(int image, Percent xPercent, Percent yPercent, const tag_SCALE* scale) {
  const ScopedImage scaled(
      ScaleImageCore(image, xPercent, yPercent, scale, kDibAlignment, ReduceMethod::kDirect));
  if (!scaled) return scaled.Handle();
  FlipHorzCore(*scaled);
  // A stretched page is bitonal whatever the mode.
  return NewDib(*scaled, IsEnlargement(xPercent, yPercent) ? tag_SCALE{} : *scale);
}

ZrmResult NewReducedBitmap(const tag_IMAGEREC& source, Percent percent, const tag_SCALE& scale,
                           const tag_RECT* rect) {
  return Guarded([&] {
    const ScopedImage reduced(ReduceWithRows(source, percent, percent, scale, rect));
    if (!reduced) return reduced.Handle();
    return NewBitmap(*reduced, scale.mode == kScaleGrey ? 8 : 1, PaletteFor(scale));
  });
}

}  // namespace

// `status` is both question and answer: its value on entry chooses the path and is then
// overwritten. A null one ends the call before any work. For kWantUnscaledBitmap the percentages
// and `scale` are not looked at.
std::int32_t ImageToScale(int image, Percent xPercent, Percent yPercent, const tag_SCALE* scale,
                          std::uint16_t* status) {
  if (!status) return 0;
  const ZrmResult result = Traced(0, "ImageToScale", [&] {
    return *status == kWantUnscaledBitmap ? OnWorkImage(image, Access::kRead, NewMonoBitmap)
                                          : NewScaledDib(image, xPercent, yPercent, scale);
  });
  return SplitOffStatus(result, status);
}

Tavrenna::BitmapHandle ScaledMonoBitmap(const tag_IMAGEREC& source, Percent percent,
                                        const tag_SCALE& scale, const tag_RECT* rect,
                                        std::uint16_t& status) {
  // NewReducedBitmap takes its depth from the mode, so without this test a grey mode would come
  // back from here as an 8-bit bitmap.
  const bool suits = IsBitonalMode(scale.mode);
  return SplitOffStatus(suits ? NewReducedBitmap(source, percent, scale, rect) : kErrBadArgument,
                        &status);
}

Tavrenna::BitmapHandle ScaledGreyBitmap(const tag_IMAGEREC& source, Percent percent,
                                        const tag_RECT* rect, std::uint16_t& status,
                                        const tag_SCALE& scale) {
  const bool suits = scale.mode == kScaleGrey;
  return SplitOffStatus(suits ? NewReducedBitmap(source, percent, scale, rect) : kErrBadArgument,
                        &status);
}

Tavrenna::GlobalHandle ImageToGreyDib(int image, const tag_SCALE& scale, std::uint16_t& status) {
  // Nothing is scaled here; `scale` only settles the depth and the palette with which the existing
  // rows are described.
  const auto newDib = [&](const tag_IMAGEREC& record) { return NewDib(record, scale); };
  return SplitOffStatus(OnImage(image, Access::kRead, newDib), &status);
}

Palette NewBlackWhitePalette() {
  // The order follows the pixels, in which a clear bit is black and a set bit white.
  return {Tavrenna::kBlackQuad, Tavrenna::kWhiteQuad};
}

Palette NewGreyPalette(int count, int brightness, int contrast) {
  // A count of 0 or less gives an empty palette, and the ramp's division by the number of entries
  // is then never reached.
  Palette palette(std::clamp(count, 0, kPaletteSize));
  FillGreyRamp(palette, brightness, contrast);
  return palette;
}

// Entry 0 is the white end, the reverse of the black-and-white palette. With contrast 192 the gain
// is 64: grey 128 stays 128 + 64 - 64 = 128, while 255 becomes 318 and is clamped to 255. The lift
// then moves all greys alike.
void FillGreyRamp(std::span<RGBQUAD> entries, int brightness, int contrast) {
  const int lift = std::clamp(brightness, 0, kBrightest) - kNeutral;
  const int gain = std::clamp(contrast, 0, kBrightest) - kNeutral;
  int grey = kBrightest;
  for (RGBQUAD& entry : entries) {
    // The gain stretches the greys about the middle one.
    const auto level =
        std::uint8_t(std::clamp(grey + grey * gain / kNeutral - gain + lift, 0, kBrightest));
    entry = {level, level, level};
    // The step is a whole number: 256 entries go down by 1 from 255 to 0, 16 entries by 16 from
    // 255 to 15.
    grey -= kPaletteSize / int(entries.size());
  }
}

}  // namespace Ostrem
