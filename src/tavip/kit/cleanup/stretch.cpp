#include <algorithm>
#include <cstdlib>
#include <vector>

#include <tavip/kit/cleanup/reduce.h>
#include <tavip/kit/cleanup/stretch.h>
#include <tavip/kit/core/runs.h>
#include <tavip/kit/core/turns.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/system/settings.h>

namespace Ostrem {
namespace {

// The columns from `first` up to, but without, `end`.
struct Span {
  int first;
  int end;
};

void PaintSpans(const std::vector<Span>& spans, int inset, std::uint8_t* row) {
  for (const Span& span : spans) {
    const int length = span.end - span.first - 2 * inset;
    if (length > 0) PaintBlackSpan(span.first + inset, length, row);
  }
}

// Rotation reorders an image in place, so the pass along the columns works on a copy of the source.
ZrmResult AddColumnPass(const tag_IMAGEREC& source, tag_IMAGEREC& target, Percent xPercent,
                        Percent yPercent) {
  const ScopedImage copy(CloneImageRecord(source));
  if (!copy) return copy.Handle();
  tag_IMAGEREC& turned = *copy;
  if (Rotate90Core(turned) < 0 || Rotate90Core(target) < 0) return kErrNoMemory;
  StretchImage(turned, target, yPercent, xPercent, StretchStyle::kTapered);
  return Rotate270Core(target);
}

}  // namespace

void StretchImage(const tag_IMAGEREC& source, tag_IMAGEREC& target, Percent xPercent,
                  Percent yPercent, StretchStyle style) {
  const auto column = [&](int x) {
    return int(std::min<std::int64_t>(Scaled(x, xPercent), target.width));
  };
  // Clamped to the target's rows, or to one past them for a row that ends a span.
  const auto row = [&](int y, int last) {
    return int(std::min<std::int64_t>(Scaled(y, yPercent), last));
  };

  tag_RUNLIST runs;
  std::vector<Span> spans;
  for (int y = 0; y < source.height; ++y) {
    GetRowRuns(0, source.width, runs, source.Row(y));
    spans.clear();
    for (const tag_RUN& run : runs) spans.push_back({column(run.start), column(run.end + 1)});

    if (style == StretchStyle::kPlain) {
      // From where this row maps to, up to where the next one would: the last row reaches the end.
      const int top = row(y, target.height);
      const int end = row(y + 1, target.height);
      if (top < end) PaintSpans(spans, 0, target.Row(top));
      for (int t = top + 1; t < end; ++t) {
        std::copy_n(target.Row(top), target.stride, target.Row(t));
      }
    } else {
      const int top = row(y, target.height - 1);
      const int end = row(y + 1, target.height - 1);
      const int middle = (top + end) / 2;
      for (int t = top; t <= end; ++t) PaintSpans(spans, std::abs(t - middle), target.Row(t));
    }
  }
}

ZrmResult NewStretchedImage(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent) {
  ScopedImage result(
      NewBlankImage(int(Scaled(source.width, xPercent)), int(Scaled(source.height, yPercent))));
  if (!result) return result.Handle();
  tag_IMAGEREC& target = *result;

  const bool smooth = Tavrenna::GetPrivateProfileInt("GS", "SMOOTH_STRETCH", 0, "zrm.ini") != 0;
  StretchImage(source, target, xPercent, yPercent,
               smooth ? StretchStyle::kTapered : StretchStyle::kPlain);
  if (smooth) {
    if (const int code = AddColumnPass(source, target, xPercent, yPercent); code < 0) return code;
  }
  SetScaledResolution(target, source, xPercent, yPercent);
  return result.Release();
}

ZrmResult StretchByHandle(int image, Percent xPercent, Percent yPercent) {
  return OnImage(image, Access::kRead, [&](const tag_IMAGEREC& source) {
    return NewStretchedImage(source, xPercent, yPercent);
  });
}

}  // namespace Ostrem
