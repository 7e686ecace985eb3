// A small turn is nearly the same as sliding the rows sideways and then the columns up or down.
// That is quick and moves every pixel whole, so strokes stay crisp. A larger turn would distort the
// page that way; it is rotated, and a shear removes what is left between rows and columns.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <tavip/kit/cleanup/deskew/rotation.h>
#include <tavip/kit/cleanup/deskew/shears.h>
#include <tavip/kit/cleanup/deskew/transfer.h>
#include <tavip/kit/cleanup/skew/angles.h>
#include <tavip/kit/cleanup/skew/auto_invert.h>
#include <tavip/kit/cleanup/skew/transform_settings.h>
#include <tavip/kit/core/invert.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

// Progress steps, which small images do not report.
constexpr int kStepRotate = 1;
constexpr int kStepShearRows = 2;
constexpr int kStepShearColumns = 3;
constexpr int kStepDone = 4;
constexpr int kLargestSilentSize = 512;

// Whole numbers of pixels, in a type that a shear by nearly 90 degrees cannot overflow.
struct Size {
  double width;
  double height;
};

// The angle that is removed by rotation, or 0.
int ChooseRotation(const tag_SKEW& skew) {
  if (skew.rowAngle == 0 || skew.columnAngle == 0) return 0;
  const int quickAngle = GetQuickAngle();
  if (std::abs(skew.rowAngle) >= quickAngle) return skew.rowAngle;
  return std::abs(skew.columnAngle) >= quickAngle ? skew.columnAngle : 0;
}

Size RotatedSize(const Size& size, int angle) {
  constexpr int kSpareColumns = 16;
  constexpr int kSpareRows = 8;
  const double sine = std::abs(std::sin(TurnRadians(angle)));
  const double cosine = std::abs(std::cos(TurnRadians(angle)));
  return {std::trunc(size.height * sine + size.width * cosine) + kSpareColumns,
          std::trunc(size.height * cosine + size.width * sine) + kSpareRows};
}

ZrmResult Render(const tag_IMAGEREC& source, tag_IMAGEREC& target) {
  const auto cancelled = [&](int step) {
    return std::min(source.width, source.height) > kLargestSilentSize &&
           Cancelled(source, kProgressDeskew, step);
  };
  std::fill_n(target.pixels, target.BufferSize(), kWhiteByte);
  RenderPlan& plan = target.renderPlan;

  // The first step brings the page into the target, and any others work there.
  const tag_IMAGEREC* page = &source;
  if (plan.rotation != 0) {
    if (cancelled(kStepRotate)) return kErrCancelled;
    const ZrmResult result = RotateRender(*page, target, plan.rotation);
    if (result < 0) return result;
    plan.rotation = 0;
    page = &target;
  }
  if (plan.horizontalShear != 0) {
    if (cancelled(kStepShearRows)) return kErrCancelled;
    ShearRows(*page, target, std::exchange(plan.horizontalShear, 0), plan.widthBeforeShear);
    page = &target;
  }
  if (plan.verticalShear != 0) {
    if (cancelled(kStepShearColumns)) return kErrCancelled;
    ShearColumns(*page, target, std::exchange(plan.verticalShear, 0), plan.heightBeforeShear);
    page = &target;
  }
  if (cancelled(kStepDone)) return kErrCancelled;
  if (page == &source) CopyRectToImage(target, source, WholePage(source));
  return kOk;
}

}  // namespace

ZrmResult ComputeDeskewGeometry(tag_IMAGEREC& description, const tag_SKEW& skew) {
  const int rotation = ChooseRotation(skew);
  RenderPlan plan{.rotation = ToCoordinate(rotation),
                  .verticalShear = ToCoordinate(skew.rowAngle - rotation),
                  .horizontalShear = ToCoordinate(skew.columnAngle - rotation),
                  .fill = skew.fill};

  Size before{static_cast<double>(description.width), static_cast<double>(description.height)};
  if (rotation != 0) before = RotatedSize(before, rotation);
  const double width =
      std::trunc(AbsoluteSlope(plan.horizontalShear) * before.height + before.width);
  const double height = std::trunc(AbsoluteSlope(plan.verticalShear) * width + before.height);
  if (std::max(width, height) > kMaxImageSize) return kErrNoMemory;

  plan.heightBeforeShear = static_cast<std::int16_t>(before.height);
  plan.widthBeforeShear = static_cast<std::int16_t>(before.width);
  description.renderPlan = plan;
  SetImageSize(description, static_cast<int>(width), static_cast<int>(height));
  return 1;
}

ZrmResult CalcBmpSize(tag_IMAGEREC* description, const tag_SKEW* skew) {
  return Traced(0, "CalcBmpSize", [&] {
    return description && skew ? ComputeDeskewGeometry(*description, *skew) : kErrBadArgument;
  });
}

ZrmResult TransferCore(tag_IMAGEREC& source, tag_IMAGEREC& target) {
  if (source.pixels == target.pixels) return kErrBadArgument;
  return Guarded([&] {
    // Rendering draws black on white, so a black ground is had by working on the negative.
    const bool negative =
        AutoInvert(source) || (target.renderPlan.fill != kFillWhite && InvertCore(source));
    const ZrmResult result = Guarded([&] { return Render(source, target); });
    if (negative) {
      InvertCore(source);
      InvertCore(target);
      WhitenRowPadding(target);
    }
    return result;
  });
}

ZrmResult TransferByHandle(ImageHandle source, ImageHandle target) {
  tag_IMAGEREC* from = PreparedRecord(source);
  tag_IMAGEREC* to = PreparedRecord(target, Access::kReadWrite);
  return from && to ? TransferCore(*from, *to) : kErrBadHandle;
}

ZrmResult Transfer(int source, int target) {
  return WithWorkImage("Transfer", source, Access::kRead, [&](tag_IMAGEREC& from) {
    return OnWorkImage(target, Access::kReadWrite,
                       [&](tag_IMAGEREC& to) { return TransferCore(from, to); });
  });
}

}  // namespace Ostrem
