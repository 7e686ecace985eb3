/*
 * Scales a page by a percentage along each axis, stretching it when either is 100 or more and
 * reducing it otherwise. The public entry accepts bitonal modes, asks the core for word-aligned
 * rows and copies a result whose rows are longer than an ordinary image's. The core is given a
 * method, which a one-time entry in zrm.ini can replace; it selects one of three reductions that
 * walk the source and pad their rows differently. Failures come back as codes in place of handles.
 */
#include <string>

#include <tavip/kit/cleanup/reduce.h>
#include <tavip/kit/cleanup/scale.h>
#include <tavip/kit/cleanup/stretch.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/turns.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/system/debug_output.h>
#include <tavip/platform/system/settings.h>

namespace Ostrem {
namespace {

constexpr int kMethodSettingBase = 10;

// The setting acts once.
ReduceMethod TakeMethodSetting(ReduceMethod fallback) {
  const int setting = Tavrenna::GetPrivateProfileInt("GS", "FAST", 0, "zrm.ini");
  // Values up to 10 are ignored and stay in the file; 11 gives kWithRows and 12 kStreaming. A
  // higher one, such as 15, matches no case in Reduce, which then returns kErrBadArgument.
  if (setting <= kMethodSettingBase) return fallback;
  Tavrenna::WritePrivateProfileString("GS", "FAST", "0", "zrm.ini");
  return ReduceMethod(setting - kMethodSettingBase);
}

ZrmResult ReduceDirectTopDown(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                              const tag_SCALE& scale, int alignment) {
  ScopedImage result(ReduceImageDirect(source, xPercent, yPercent, scale, nullptr));
  if (!result) return result.Handle();
  FlipHorzCore(*result);
  // Takes back the widening to DIB rows, say from 320 to 300 pixels, but leaves the stride, by
  // which ScaleImage can tell that a copy is due.
  if (alignment == kWordAlignment) result->width = int(Scaled(source.width, xPercent));
  return result.Release();
}

ZrmResult Reduce(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                 const tag_SCALE& scale, int alignment, ReduceMethod method) {
  switch (method) {
    case ReduceMethod::kDirect:
      return ReduceDirectTopDown(source, xPercent, yPercent, scale, alignment);
    case ReduceMethod::kWithRows:
      return ReduceWithRows(source, xPercent, yPercent, scale, nullptr);
    case ReduceMethod::kStreaming:
      return ReduceImageStreaming(source, xPercent, yPercent, scale, nullptr, alignment);
  }
  return kErrBadArgument;
}

}  // namespace

ZrmResult ScaleImage(int image, Percent xPercent, Percent yPercent, const tag_SCALE* scale) {
  return Traced(0, "ScaleImage", [&] {
    if (!scale || !IsBitonalMode(scale->mode)) return kErrBadArgument;
    ScopedImage scaled(
        ScaleImageCore(image, xPercent, yPercent, scale, kWordAlignment, ReduceMethod::kStreaming));
    if (!scaled) return scaled.Handle();
    // Only a result with the longer rows of a DIB is worth copying into an ordinary image.
    const bool isOrdinary = scaled->stride == StrideFor(scaled->width);
    return isOrdinary ? scaled.Release() : MakeResultImage(scaled.Handle(), false);
  });
}

ZrmResult ScaleImageCore(int image, Percent xPercent, Percent yPercent, const tag_SCALE* scale,
                         int alignment, ReduceMethod method) {
  if (!scale) return kErrBadArgument;
  return OnWorkImage(image, Access::kRead, [&](tag_IMAGEREC& source) {
    WhitenRowPadding(source);
    // Uses up the setting even if the image is then stretched, where neither the method nor the
    // mode counts.
    method = TakeMethodSetting(method);
    return IsEnlargement(xPercent, yPercent)
               ? NewStretchedImage(source, xPercent, yPercent)
               : Reduce(source, xPercent, yPercent, *scale, alignment, method);
  });
}

void TraceImageName(int image) {
  if (const tag_IMAGEREC* record = GetImageRecord(image)) {
    Tavrenna::OutputDebugString(std::string(ImageName(record->name)) + '\n');
  }
}

}  // namespace Ostrem
