/*
 * Reads rectangles of a page through a context that holds options, a fill colour and an optional
 * attached page. TavmReadRect checks its arguments, chooses between the page itself and a bitonal
 * copy, and lets an AreaReader write row after row into the caller's buffer. The copy is kept in
 * the context from one read to the next, so a read changes the context too. Work that may throw
 * runs inside CatchStatus, which turns the outcome into a status.
 */
#include <map>

#include <tavip/platform/page/area_reader.h>
#include <tavip/platform/page/binarize.h>
#include <tavip/platform/page/bit_rows.h>
#include <tavip/platform/page/page_struct.h>
#include <tavip/platform/page/read_context.h>

namespace Tavrenna {

struct TavmContextStruct {
  std::map<int, std::int32_t> options;
  // Both fill options write here, which makes the later one hold; the map of options does not
  // record the order in which they were set.
  Color fill = Color::White;
  // Null until a page is attached; a read that names no page then fails in ViewPage.
  const TavmPageStruct* attachedPage = nullptr;

  // A threshold that looks beyond the single pixel is applied to the whole page once, so that the
  // result does not depend on how the reader cuts the page into strips.
  TavmPagePtr bitonalCopy;
  // The revision alone identifies the source, without its address, because no two states of any
  // pages share one.
  std::uint64_t copiedRevision = 0;
};

namespace {

std::int32_t DefaultOption(int option) {
  // Relies on the six tone options having consecutive codes.
  if (option >= kOptionContrastRed && option <= kOptionBrightnessBlue) return kNeutralTone;
  if (option == kOptionXScale || option == kOptionYScale) return kUnitScale;
  return option == kOptionOrientation || option == kOptionFillWhite ? 1 : 0;
}

std::int32_t Option(const TavmContextStruct& context, int option) {
  const auto found = context.options.find(option);
  return found == context.options.end() ? DefaultOption(option) : found->second;
}

bool AsksForGeometry(const TavmContextStruct& context) {
  for (const int option :
       {kOptionOrientation, kOptionXPosition, kOptionYPosition, kOptionXScale, kOptionYScale}) {
    if (Option(context, option) != DefaultOption(option)) return true;
  }
  return false;
}

BinarizeSettings ThresholdOf(const TavmContextStruct& context) {
  const auto meanFrom = [&](int red) {
    // The codes for green and blue follow directly on the one for red, for contrast as for
    // brightness.
    return MeanTone({Option(context, red), Option(context, red + 1), Option(context, red + 2)});
  };
  return {.type = Option(context, kOptionThresholdType),
          .mode = Option(context, kOptionThresholdMode),
          .brightness = meanFrom(kOptionBrightnessRed),
          .contrast = meanFrom(kOptionContrastRed),
          .dither = Option(context, kOptionDither) != 0};
}

PageFormat FormatOfCode(int code) {
  switch (code) {
    case kFormatBitonal:
      return kBitonalPage;
    case kFormatGrey4:
      return {1, 4, kPhotometricBlackIsZero};
    case kFormatPalette4:
      return {1, 4, kPhotometricPalette};
    case kFormatGrey8:
      return kGreyPage;
    case kFormatPalette8:
      return {1, 8, kPhotometricPalette};
    case kFormatRgb24:
      return kRgbPage;
    case kFormatBgr24:
      return kBgrPage;
    default:
      throw PageException(kTavmErrUnsupported);
  }
}

Raster PixelsToRead(const TavmPageStruct* page, TavmContextStruct& context, PageFormat format) {
  const Raster source = ViewPage(page);
  if (!format.IsBitonal() || source.format.IsBitonal()) return source;
  const BinarizeSettings settings = ThresholdOf(context);
  // A split at mid-grey looks at one pixel at a time, so strips cannot change the result and the
  // page is read without a copy.
  if (settings.SplitsAtMidGrey()) return source;

  // Only a change of the page is noticed here; a change of settings has already dropped the copy
  // in TavmSetContextOption. If Binarize throws, the old copy and its revision still belong
  // together.
  if (!context.bitonalCopy || context.copiedRevision != page->revision) {
    context.bitonalCopy = Binarize(source, settings);
    context.copiedRevision = page->revision;
  }
  return ViewPage(context.bitonalCopy.get());
}

}  // namespace

TavStatus TavmCreateContext(TavmContextStruct** context, int kind) {
  if (!context) return ERR_BAD_ARGUMENT;
  *context = nullptr;
  if (kind != kContextKindRead) return ERR_BAD_ARGUMENT;
  return CatchStatus([&] { *context = std::make_unique<TavmContextStruct>().release(); });
}

TavStatus TavmFreeContext(TavmContextStruct* context) {
  const std::unique_ptr<TavmContextStruct> owner(context);
  return owner ? kStatusOk : ERR_BAD_ARGUMENT;
}

TavStatus TavmSetContextOption(TavmContextStruct* context, int option, int /*index*/, int /*count*/,
                               std::int32_t value) {
  if (!context) return ERR_BAD_ARGUMENT;
  if (option == kOptionFillWhite) context->fill = value ? Color::White : Color::Black;
  if (option == kOptionFillColor) context->fill = UnpackColor(value);
  // The copy was made with the old settings. It is dropped for every option, even one that has no
  // bearing on thresholds.
  context->bitonalCopy.reset();
  return CatchStatus([&] { context->options[option] = value; });
}

TavStatus TavmGetContextOption(const TavmContextStruct* context, int option, int /*index*/,
                               std::int32_t* value) {
  if (!context || !value) return ERR_BAD_ARGUMENT;
  *value = Option(*context, option);
  return kStatusOk;
}

TavStatus TavmAttachContextPage(TavmContextStruct* context, int /*slot*/,
                                const TavmPageStruct* page, int /*index*/, int /*count*/) {
  if (!context || !page) return ERR_BAD_ARGUMENT;
  context->attachedPage = page;
  return kStatusOk;
}

TavStatus TavmReadRect(const TavmPageStruct* page, TavmContextStruct* context, int /*flags*/,
                       const TavmRect& rect, std::span<std::uint8_t> buffer, int /*reserved*/,
                       int invert, int formatCode) {
  // Computed in 64 bits, since the sides of a rectangle can lie further apart than 32 bits can
  // hold: from -2147483648 to 2147483647 is 4294967295.
  const std::int64_t width = std::int64_t{rect.right} - rect.left;
  const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
  if (!context || width < 0 || height < 0) return ERR_BAD_ARGUMENT;
  if (width > kMaxPageSide) return kTavmErrBadSize;
  if (AsksForGeometry(*context)) return kTavmErrUnsupported;

  return CatchStatus([&] {
    const PageFormat format = FormatOfCode(formatCode);
    const Raster source = PixelsToRead(page ? page : context->attachedPage, *context, format);
    const std::size_t rowBytes = format.RowBytes(static_cast<int>(width));
    const std::size_t totalBytes = rowBytes * height;
    // Checked for the whole rectangle before the first row is written, so a buffer that is too
    // small stays untouched.
    if (totalBytes > buffer.size()) throw PageException(ERR_BAD_ARGUMENT);

    AreaReader reader(source, format, context->fill);
    std::int64_t y = rect.top;
    // Counting bytes instead of rows ends the loop at once for a rectangle of no width, however
    // high it is, and never forms an address in an empty buffer.
    for (std::size_t offset = 0; offset < totalBytes; offset += rowBytes) {
      reader.ReadRow(rect.left, y++, static_cast<int>(width), &buffer[offset]);
    }
    // Runs over the finished rows, so the fill outside the page is complemented along with the
    // pixels.
    if (invert) InvertBytes(buffer.data(), buffer.data(), totalBytes);
  });
}

}  // namespace Tavrenna
