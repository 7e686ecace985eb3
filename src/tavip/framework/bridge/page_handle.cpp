/*
 * Creates, fills and reads pages and read contexts through the page model's functions, and turns
 * their failure statuses into exceptions. Handles own what they create, so an exception on the way
 * releases local contexts and buffers. Pixels are read through a context that is made for the one
 * call and attached to the page.
 */
#include <utility>

#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/bridge/page_handle.h>
#include <tavip/platform/page/binarize.h>

namespace TavIpLib {

using namespace Tavrenna;

PixelBuffer AllocatePixels(std::size_t byteCount) {
  PixelBuffer buffer(static_cast<std::uint8_t*>(TavdAlloc(byteCount, kAllocZeroed)));
  if (!buffer) throw OutOfMemoryException(L"There is not enough memory for the pixels.");
  return buffer;
}

void CTavmReadContext::Create(int kind) {
  // The old context goes first, so after a failure the object is empty and does not hold its
  // former context.
  Free();
  TavmContextStruct* context = nullptr;
  CheckStatus(TavmCreateContext(&context, kind));
  Reset(context);
}

void CTavmReadContext::SetOption(int id, std::int32_t value, int index, int count) {
  CheckStatus(TavmSetContextOption(Get(), id, index, count, value));
}

std::int32_t CTavmReadContext::GetOption(int id, int index) const {
  std::int32_t value = 0;
  CheckStatus(TavmGetContextOption(Get(), id, index, &value));
  return value;
}

// Each option is set explicitly, so the result does not hang on the page model's defaults. No page
// is attached yet.
CTavmReadContext CreateDefaultReadContext() {
  static constexpr std::pair<int, std::int32_t> kOptions[] = {
      {kOptionXScale, kUnitScale},
      {kOptionYScale, kUnitScale},
      {kOptionScaleToGrey, 0},
      {kOptionOrientation, 1},
      {kOptionDither, 0},
      {kOptionBrightnessRed, kNeutralTone},
      {kOptionBrightnessGreen, kNeutralTone},
      {kOptionBrightnessBlue, kNeutralTone},
      {kOptionContrastRed, kNeutralTone},
      {kOptionContrastGreen, kNeutralTone},
      {kOptionContrastBlue, kNeutralTone},
      {kOptionFillWhite, 0}};
  CTavmReadContext context(kContextKindRead);
  for (const auto& [id, value] : kOptions) context.SetOption(id, value);
  return context;
}

void CTavmPageHandle::CreateEmpty() {
  Free();
  TavmPageStruct* page = nullptr;
  CheckStatus(TavmCreatePage(&page));
  Reset(page);
}

void CTavmPageHandle::CreateFromPixels(int samplesPerPixel, int bitsPerSample, int photometric,
                                       int width, int length,
                                       std::span<const std::uint8_t> pixels) {
  // The tags describe the layout and are set before the data is stored, and ending the page comes
  // last. A failure in between leaves the unfinished page in this handle.
  CreateEmpty();
  SetTag(kTagBitsPerSample, bitsPerSample);
  SetTag(kTagSamplesPerPixel, samplesPerPixel);
  SetTag(kTagPhotometric, photometric);
  SetTag(kTagImageLength, length);
  SetTag(kTagImageWidth, width);
  CheckStatus(TavmStorePageData(Get(), pixels.data(), pixels.size()));
  CheckStatus(TavmEndPage(Get()));
}

PixelBuffer CTavmPageHandle::GetPixels(int format) const {
  if (format != kFormatRgb24 && format != kFormatGrey8)
    throw Exception(L"Unsupported color format");

  // Right and bottom lie one past the last pixel and so serve as width and height below. An RGB
  // page of 100 by 50 pixels needs 300 * 50 = 15000 bytes.
  const TavmRect whole{0, 0, GetWidth(), GetHeight()};
  const PageFormat layout = format == kFormatRgb24 ? kRgbPage : kGreyPage;
  const std::size_t byteCount = layout.RowBytes(whole.right) * whole.bottom;
  PixelBuffer pixels = AllocatePixels(byteCount);
  // The temporary context lives until the whole statement ends, so it is still valid during the
  // read.
  CheckStatus(TavmReadRect(Get(), CreateReadContext().Get(), 0, whole, {pixels.get(), byteCount}, 0,
                           0, format));
  return pixels;
}

std::int32_t CTavmPageHandle::GetTag(const TavmPageStruct* page, int tag) {
  std::int32_t value = 0;
  CheckStatus(TavmGetTag(page, tag, &value));
  return value;
}

int CTavmPageHandle::SetTag(TavmPageStruct* page, int tag, std::int32_t value) {
  return CheckStatus(TavmSetTag(page, tag, value));
}

CTavmReadContext CTavmPageHandle::CreateReadContext() const {
  CTavmReadContext context(kContextKindRead);
  CheckStatus(TavmAttachContextPage(context.Get(), 0, Get(), 0, 1));
  return context;
}

}  // namespace TavIpLib
