/*
 * Builds a straightened copy in a fixed order: describe the source, work out the size and render
 * plan, reshape the target, then draw by that plan. Measuring comes before this and turning
 * upright after it. The functions that create an image hold it in a ScopedImage until the work has
 * succeeded, so a failure gives it up.
 */
#include <cstdlib>

#include <tavip/kit/cleanup/deskew/deskew.h>
#include <tavip/kit/cleanup/deskew/orientation.h>
#include <tavip/kit/cleanup/deskew/transfer.h>
#include <tavip/kit/cleanup/skew/transform_settings.h>
#include <tavip/kit/core/images.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/roi.h>

namespace Ostrem {
namespace {

constexpr int kStepStraightened = 5;

}  // namespace

void IgnoreSlightSkew(tag_SKEW& skew, int minAngle) {
  // Both or neither: with a minimum of 5, angles of 3 and 8 both stay.
  if (std::abs(skew.rowAngle) <= minAngle && std::abs(skew.columnAngle) <= minAngle) {
    skew.rowAngle = skew.columnAngle = 0;
  }
}

ZrmResult StraightenInto(ImageHandle target, int source, const tag_SKEW& skew) {
  tag_IMAGEREC description;
  ZrmResult result = QueryImageRecord(source, &description);
  if (result < 0) return result;
  // A ROI of the target is refused as well, since ChangeImage would reshape the page before
  // Transfer reads it.
  if (GetRoiInfo(source, kRoiFieldImage) == target) return kErrBadArgument;

  description.flags &= ~kImageProtected;
  result = CalcBmpSize(&description, &skew);
  if (result >= 0) result = ChangeImage(target, &description);
  if (result >= 0) result = Transfer(source, target);
  return result < 0 ? result : target;
}

ZrmResult StraightenToNewImage(int source, const tag_SKEW& skew) {
  ScopedImage target(NewPlaceholderImage());
  if (!target) return target.Handle();
  const ZrmResult result = StraightenInto(target.Handle(), source, skew);
  return result < 0 ? result : target.Release();
}

ZrmResult DeskewToNewImage(ImageHandle image, const tag_SKEWMEAS* params, tag_SKEW* skew) {
  if (const ZrmResult result = GetGeometryByHandle(image, params, skew); result < 0) return result;
  IgnoreSlightSkew(*skew, params->minAngle);
  ScopedImage straight(StraightenToNewImage(image, *skew));
  if (!straight) return straight.Handle();
  if (Cancelled(image, kProgressDeskew, kStepStraightened)) return kErrCancelled;
  const ZrmResult turned =
      params->flags & kSkewOrientation ? OrientBySkew(straight.Handle(), skew) : kOk;
  return turned < 0 ? turned : straight.Release();
}

ZrmResult RotateToNewImage(ImageHandle image, int angle, int quickAngle) {
  SetQuickAngle(quickAngle);
  const ZrmResult result = StraightenToNewImage(
      image,
      {.rowAngle = ToCoordinate(angle), .columnAngle = ToCoordinate(angle), .fill = kFillWhite});
  // Reached after a failure too, so the override does not outlive the call.
  SetQuickAngle(0);
  return result;
}

}  // namespace Ostrem
