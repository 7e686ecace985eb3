/*
 * Measures skew and margins, and makes straightened, cropped or aligned images from the
 * measurements. Where a new image takes several steps, a ScopedImage holds it and gives it up only
 * after the last one, so a failure on the way leaves no stray image. Cropping and aligning both
 * start from GetMargins, whose 0 for a blank page needs its own handling beside the negative
 * codes.
 */
#include <algorithm>

#include <tavip/kit/api/areas.h>
#include <tavip/kit/api/geometry.h>
#include <tavip/kit/core/images.h>

namespace Ostrem {
namespace {

// The size of an image or ROI, and where its content lies.
struct PageLayout {
  tag_IMAGEREC record;
  tag_MARGINS margins;

  // Returns as GetMargins does.
  ZrmResult Read(int handle) {
    const ZrmResult found = QueryImageRecord(handle, &record);
    return found < 0 ? found : GetMargins(handle, &margins);
  }

  // A width of 1,000 with margins of 100 and 50 leaves 850.
  int ContentWidth() const { return record.width - margins.left - margins.right; }
  int ContentHeight() const { return record.height - margins.top - margins.bottom; }
};

}  // namespace

ZrmResult ZRM_GetImageSkew(int handle, tag_SKEW* skew, const tag_SKEWMEAS* params) {
  if (skew) *skew = {};
  return GetGeometry(handle, params, skew);
}

ZrmResult ZRM_DeskewImageEx(int handle, const tag_SKEWMEAS* params, tag_SKEW* skew) {
  if (!skew) return kErrBadArgument;
  *skew = {};
  // Measured into a local, so that a failure leaves the caller with zeros.
  tag_SKEW measured;
  if (const ZrmResult result = GetGeometry(handle, params, &measured); result < 0) return result;
  *skew = measured;

  // The caller already has the full measurement; only the local copy, which steers the
  // straightening, is adjusted.
  IgnoreSlightSkew(measured, params->minAngle);
  ScopedImage straight(StraightenToNewImage(handle, measured));
  if (!straight) return straight.Handle();
  const bool orient = (params->flags & (kSkewOrientation | kSkewGraphics)) == kSkewOrientation;
  const ZrmResult turned = orient ? OrientBySkew(straight.Handle(), &measured) : kOk;
  // OrientBySkew gives 0 for a page that is upright already, so only a negative result discards
  // the image.
  return turned < 0 ? turned : straight.Release();
}

ZrmResult ZRM_SetImageSkew(int handle, const tag_SKEW* skew) {
  return skew ? StraightenToNewImage(handle, *skew) : kErrBadArgument;
}

ZrmResult ZRM_SetImageSkewTo(int handle, ImageHandle target, const tag_SKEW* skew) {
  // With a `handle` of 0 the result is still `target`, untouched.
  if (handle == 0 || target == 0) return target;
  return skew ? StraightenInto(target, handle, *skew) : kErrBadArgument;
}

ZrmResult ZRM_FixOrientation(ImageHandle image, const tag_SKEW* skew) {
  return OrientBySkew(image, skew);
}

ZrmResult ZRM_GetImageMargins(int handle, tag_MARGINS* margins) {
  return GetMargins(handle, margins);
}

ZrmResult ZRM_CropImageEx(int handle, int left, int right, int top, int bottom,
                          tag_MARGINS* measured) {
  const ZrmResult found = GetMargins(handle, measured);
  if (found <= 0) return found < 0 ? found : kErrBadHandle;
  // The record takes top before right, unlike the parameter list.
  const tag_MARGINS requested{ToMargin(left), ToMargin(top), ToMargin(right), ToMargin(bottom)};
  return SetMargines(handle, measured, &requested);
}

ZrmResult ZRM_CropImage(int handle, int left, int right, int top, int bottom) {
  tag_MARGINS measured;
  return ZRM_CropImageEx(handle, left, right, top, bottom, &measured);
}

ZrmResult ZRM_AlignToImage(int handle, int model) {
  PageLayout from;
  PageLayout to;
  // Blank content ends the call with 0, while a blank model, tested below for errors only, is
  // accepted.
  if (const ZrmResult found = from.Read(handle); found <= 0) return found;
  if (const ZrmResult found = to.Read(model); found < 0) return found;
  ScopedImage aligned(DuplicateImage(model));
  if (!aligned) return aligned.Handle();
  // The duplicate supplies the size and settings; the model's own pixels must go before the
  // content is placed.
  ZRM_ClearImage(aligned.Handle());

  // With a model 1,000 wide and a left margin of 100, content 800 wide starts at 100, content 950
  // wide at 50, and content 1,100 wide at 0.
  const int x = std::clamp<int>(to.record.width - from.ContentWidth(), 0, to.margins.left);
  const int y = std::clamp<int>(to.record.height - from.ContentHeight(), 0, to.margins.top);
  const ZrmResult result =
      AreaOp(aligned.Handle(), x, y, kOpCopy, handle, from.margins.left, from.margins.top,
             to.record.width - x, to.record.height - y, kAreaWhole, nullptr, kOpNone);
  return result < 0 ? result : aligned.Release();
}

}  // namespace Ostrem
