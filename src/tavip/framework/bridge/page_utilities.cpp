/*
 * Wraps the page model's calls for the rest of the bridge and builds page copies from them. Thin
 * wrappers such as EndPage hand the status back, while functions that return a page or a value
 * turn a failure into an exception. Copies go through CopyPageRect, which picks a reading format
 * that keeps the stored values and lets MapStrips move the pixels; the bilevel conversion instead
 * runs a source driver linked to a target driver. A user count under a lock decides when the page
 * model starts and ends.
 */
#include <array>
#include <mutex>
#include <utility>

#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/framework/bridge/strip_walk.h>
#include <tavip/platform/drivers/driver.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

constexpr std::size_t kBilevelBlockBytes = 8192;

std::mutex g_libraryLock;
int g_libraryUsers = 0;

// A negative status from the read is returned at once, so the count is written only after it has
// been read.
int ChangeReferenceCount(TavmPageStruct* page, int change) {
  std::int32_t count = 0;
  const int status = TavmGetTag(page, kTagReferenceCount, &count);
  return status < 0 ? status : TavmSetTag(page, kTagReferenceCount, count + change);
}

// White and black share one on/off option, true for white and false for black; another colour goes
// through its own option as a packed value.
void SetFill(CTavmReadContext& context, std::uint32_t fill) {
  if (fill == PackColor(Color::White) || fill == PackColor(Color::Black)) {
    context.SetOption(kOptionFillWhite, fill == PackColor(Color::White));
  } else {
    context.SetOption(kOptionFillColor, fill);
  }
}

TavdDriverPtr OpenOnPage(std::string_view name, const TavmPageStruct* page) {
  TavdContext* context = nullptr;
  CheckStatus(TavdOpenDriver(0, name, &context, 0));
  // Takes the context before the attach is tried, so that a failed attach still closes the driver.
  TavdDriverPtr driver(context);
  CheckStatus(TavdAttachPage(context, 0, page));
  return driver;
}

// Maps 0 to 100 onto 0 to 255. Adding 50 rounds to the nearest: 50 gives 12800 / 100 = 128, and
// 100 gives 25550 / 100 = 255.
int PercentToByte(int percent) {
  return (percent * 255 + 50) / 100;
}

}  // namespace

int GetPageTag(const TavmPageStruct* page, int tag, std::int32_t* value) {
  return TavmGetTag(page, tag, value);
}

std::int32_t GetPageTagOrThrow(const TavmPageStruct* page, int tag) {
  return CTavmPageHandle::GetTag(page, tag);
}

PageFormat GetPageFormat(const TavmPageStruct* page) {
  return {GetPageTagOrThrow(page, kTagSamplesPerPixel), GetPageTagOrThrow(page, kTagBitsPerSample),
          GetPageTagOrThrow(page, kTagPhotometric)};
}

int GetPageBitsPerPixel(const TavmPageStruct* page) {
  return GetPageFormat(page).BitsPerPixel();
}

int AppendPageData(TavmPageStruct* page, std::span<const std::uint8_t> bytes) {
  return TavmAppendStrip(page, bytes.data(), bytes.size());
}

int EndPage(TavmPageStruct* page) {
  return TavmEndPage(page);
}

int FreePage(TavmPageStruct* page) {
  return TavmFreePage(page);
}

int CreateReadContext(TavmContextStruct** context) {
  return TavmCreateContext(context, kContextKindRead);
}

int FreeReadContext(TavmContextStruct* context) {
  return TavmFreeContext(context);
}

int SetReadContextOption(TavmContextStruct* context, int id, std::int32_t value) {
  return TavmSetContextOption(context, id, 0, 1, value);
}

int ReadPageRect(const TavmPageStruct* page, TavmContextStruct* context, int flags,
                 const TavmRect& rect, std::span<std::uint8_t> buffer, int reserved, int invert,
                 int format) {
  return TavmReadRect(page, context, flags | kReadPiecewise, rect, buffer, reserved, invert,
                      format);
}

// The depth picks the case and the photometric value the code within it. A break leads to the
// throw, as for a 4-bit page that is neither black-is-zero nor palette. The invert flag is set for
// 1-bit pages in which 0 is black, but for 8-bit grey pages in which 0 is white.
PageFormatCode GetPageFormatCode(const TavmPageStruct* page) {
  const PageFormat format = GetPageFormat(page);
  switch (format.BitsPerPixel()) {
    case 1:
      return {kFormatBitonal, format.photometric == kPhotometricBlackIsZero};
    case 4:
      if (format.photometric == kPhotometricBlackIsZero) return {kFormatGrey4};
      if (format.IsPalette()) return {kFormatPalette4};
      break;
    case 8:
      if (format.IsGrey()) return {kFormatGrey8, format.photometric == kPhotometricWhiteIsZero};
      if (format.IsPalette()) return {kFormatPalette8};
      break;
    case 24:
      return {format.photometric == kPhotometricBgr ? kFormatBgr24 : kFormatRgb24};
  }
  throw Exception(L"Unrecognized Format");
}

TavmPagePtr CreatePageLike(const TavmPageStruct* source) {
  return CreateResultPage(source, GetPageFormat(source)).Release();
}

TavmPagePtr CopyPageRect(const TavmPageStruct* page, std::optional<TavmRect> rect,
                         std::uint32_t fill) {
  const auto [code, invert] = GetPageFormatCode(page);
  // Must outlive the MapStrips call, because the walk holds only a raw pointer to it.
  CTavmReadContext context(kContextKindRead);
  SetFill(context, fill);

  const PageFormat format = GetPageFormat(page);
  TavmPagePtr copy = MapStrips(
      page, {.format = code, .invert = invert, .area = rect, .context = context.Get()}, format);
  // These two codes deliver palette indexes, which mean nothing without the source's colour map.
  if (code == kFormatPalette4 || code == kFormatPalette8) {
    TavmColorMap colors;
    CheckStatus(TavmGetColorMap(page, &colors));
    CheckStatus(TavmSetColorMap(copy.get(), colors));
  } else if (format.IsPalette()) {
    // A 1-bit palette page was read as black and white, not as its indexes.
    CTavmPageHandle::SetTag(copy.get(), kTagPhotometric, kPhotometricWhiteIsZero);
  }
  return copy;
}

TavmPagePtr ClonePage(const TavmPageStruct* page) {
  // The area is the page itself, so nothing lies outside it and the fill colour does not show.
  return CopyPageRect(page, std::nullopt, PackColor(Color::Black));
}

TavmPagePtr CropPage(const TavmPageStruct* page, const TavmRect& rect, std::uint32_t fill) {
  return CopyPageRect(page, rect, fill);
}

TavmPagePtr ConvertPageToBilevel(const TavmPageStruct* page, int brightnessPercent,
                                 int contrastPercent, int thresholdMode, int thresholdType,
                                 int dither) {
  // The driver delivers the rows as they are stored, whatever the orientation tag says.
  const std::int32_t orientation = GetPageTagOrThrow(page, kTagOrientation);
  // Declared before the drivers, so that it is destroyed after them when a step throws.
  CTavmPageHandle result;
  result.CreateEmpty();

  const TavdDriverPtr source = OpenOnPage(kPageSourceDriver, page);
  for (const auto& [tag, value] : {std::pair{DRVTAG_FREE_PAGE, 0},
                                   {kTagBitsPerSample, 1},
                                   {kTagSamplesPerPixel, 1},
                                   {kTagPhotometric, kPhotometricWhiteIsZero},
                                   {DRVTAG_BRIGHTNESS, PercentToByte(brightnessPercent)},
                                   {DRVTAG_CONTRAST, PercentToByte(contrastPercent)},
                                   {DRVTAG_THRESHOLD_MODE, thresholdMode},
                                   {DRVTAG_THRESHOLD_TYPE, thresholdType},
                                   {DRVTAG_DITHER, dither}}) {
    CheckStatus(source->Send(DRVMSG_SET_LONG_TAG, tag, value));
  }

  TavdDriverPtr target = OpenOnPage(kPageTargetDriver, result.Get());
  // Until the link succeeds, `target` still owns its driver and closes it on a throw. Releasing it
  // only afterwards means that it is neither leaked nor closed twice.
  CheckStatus(source->Send(DRVMSG_LINK, 0, ToParam(target.get())));
  static_cast<void>(target.release());  // It now closes with the source.

  std::array<std::uint8_t, kBilevelBlockBytes> block;
  CheckStatus(TavdRunPipe(source.get(), block.data(), block.size()));
  result.SetTag(kTagOrientation, orientation);
  return result.Release();
}

TavmPageStruct* AddRefPage(TavmPageStruct* page) {
  if (page) CheckStatus(TryAddRefPage(page));
  return page;
}

int TryAddRefPage(TavmPageStruct* page) {
  return ChangeReferenceCount(page, 1);
}

int ReleasePageRef(TavmPageStruct* page) {
  return ChangeReferenceCount(page, -1);
}

void InitPageLibrary() {
  const std::scoped_lock lock(g_libraryLock);
  // The lock is held during the start, so a second user cannot go on before the first has finished
  // starting the model.
  if (g_libraryUsers++ == 0) TavmInitialize();
}

void DonePageLibrary() {
  const std::scoped_lock lock(g_libraryLock);
  // The first test keeps a surplus call from taking the count to -1, from where the next
  // InitPageLibrary would not see 0 and would not start the model.
  if (g_libraryUsers > 0 && --g_libraryUsers == 0) TavmTerminate();
}

}  // namespace TavIpLib
