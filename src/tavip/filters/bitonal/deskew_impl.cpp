#include <cmath>
#include <vector>

#include <tavip/analysis/threshold/search_copy.h>
#include <tavip/filters/bitonal/deskew_impl.h>
#include <tavip/filters/bitonal/skew_settings.h>
#include <tavip/framework/bitmap_operation.h>
#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/trace.h>
#include <tavip/platform/system/dib.h>

namespace Tavrenna::TavIp {
namespace {

constexpr int kTenthsPerDegree = 10;

double DegreesOf(const Ostrem::tag_SKEW& skew) {
  return static_cast<double>(skew.rowAngle) / kTenthsPerDegree;
}

OstremImage& KitImageOf(TavIpImage& image) {
  return image.GetImageForFilter<OstremImage>(ColorFormat::BlackWhite0);
}

std::uint32_t ConvertFillColor(Color color) {
  return PackColor(color);
}

bool CanRotate(PixelFormat format) {
  return format != PixelFormat::Format4bppIndexed;
}

// The palette of a page's bitmap already follows the page's polarity.
std::vector<RGBQUAD> CopyPalette(const Bitmap& bitmap) {
  std::vector<RGBQUAD> palette;
  if (CanRotate(bitmap.GetPixelFormat())) {
    for (const Color color : bitmap.GetPalette()) palette.push_back({color.B, color.G, color.R});
  } else {
    TraceError(" Error: CopyPalette - unsupported PixelFormat {0}",
               ToString(bitmap.GetPixelFormat()));
  }
  return palette;
}

TavStatus RotateBitmap(const Bitmap& bitmap, double angle, Color fill, GlobalHandle* result) {
  const std::vector<RGBQUAD> palette = CopyPalette(bitmap);
  if (!CanRotate(bitmap.GetPixelFormat())) {
    TraceError(" Error: RotateImage - unsupported PixelFormat {0}",
               ToString(bitmap.GetPixelFormat()));
  }
  return TavmDWEDeskew(bitmap.GetScan0(), bitmap.GetStride(), bitmap.GetWidth(), bitmap.GetHeight(),
                       angle, bitmap.GetBitsPerPixel(),
                       reinterpret_cast<const std::uint8_t*>(palette.data()),
                       static_cast<int>(palette.size()), ConvertFillColor(fill), result);
}

}  // namespace

FilterOutput DeskewImpl::RunFilter(TavIpImage& image, TavIpResult& result) const {
  switch (m_Filter.GetMode()) {
    case DeskewMode::DetectAndDeskew:
      return DoDetectAndDeskew(image, result);
    case DeskewMode::FixedAngle:
      return DoRotateImage(image);
    case DeskewMode::DetectOnly:
      DoDetectAngle(image, result);
      return nullptr;
  }
  throw TavFilterException(m_Filter.GetName());
}

FilterOutput DeskewImpl::DoRotateImage(TavIpImage& image) const {
  const double angle = GetRotateAngleFromFilterSettings();
  return angle != 0 ? RotateImage(image, angle) : nullptr;
}

void DeskewImpl::InitSkewMeasure(Ostrem::tag_SKEWMEAS& params, bool measureOnly) const {
  params = {.flags = SkewFlags(m_Filter.GetFeatures() == DeskewFeatures::Image,
                               m_Filter.GetDirection(), m_Filter.GetRemoveShear() && !measureOnly),
            .maxAngle = static_cast<std::int16_t>(m_Filter.GetMaxAngle() * kTenthsPerDegree - 1),
            .areaPercent = static_cast<std::int16_t>(m_Filter.GetAreaPercent()),
            .minAngle = static_cast<std::int16_t>(m_Filter.GetMinAngle() * kTenthsPerDegree),
            .fill = SkewFill(m_Filter.GetFillColor())};
}

double DeskewImpl::GetImageSkew(const OstremImage& image) const {
  Ostrem::tag_SKEWMEAS params;
  InitSkewMeasure(params, /*measureOnly=*/true);
  Ostrem::tag_SKEW skew;
  const TavCommon::ScopedCriticalSection lock(TavIpLib::KitLock());
  if (Ostrem::ZRM_GetImageSkew(image.GetOstremPageHandle(), &skew, &params) < 0) {
    throw TavFilterException(m_Filter.GetName());
  }
  return DegreesOf(skew);
}

double DeskewImpl::GetImageSkew(TavIpImage& image) const {
  if (m_Filter.GetQuality() == DeskewQuality::Fast) return GetImageSkew(KitImageOf(image));
  Threshold threshold;
  return GetImageSkew(*MakeSearchCopy(image.GetImageForFilter<TavmImage>(), threshold));
}

FilterOutput DeskewImpl::DeskewImageEx(const OstremImage& image, double& angle) const {
  Ostrem::tag_SKEWMEAS params;
  InitSkewMeasure(params, /*measureOnly=*/false);
  Ostrem::tag_SKEW skew;
  const TavCommon::ScopedCriticalSection lock(TavIpLib::KitLock());
  const int handle = Ostrem::ZRM_DeskewImageEx(image.GetOstremPageHandle(), &params, &skew);
  if (handle < 0) throw TavFilterException(m_Filter.GetName());
  angle = DegreesOf(skew);
  if (handle == 0) return nullptr;
  auto straight = OstremImage::Adopt(handle);
  if (skew.rowAngle == 0 && skew.columnAngle == 0) return nullptr;
  return straight;
}

FilterOutput DeskewImpl::RotateImage(TavIpImage& image, double angle) const {
  return ApplyBitmapOperation(static_cast<TavmImage&>(image.GetImageForFilter(m_Filter)), "deskew",
                              [&](const Bitmap& bitmap, GlobalHandle* result) {
                                return RotateBitmap(bitmap, angle, m_Filter.GetFillColor(), result);
                              });
}

bool DeskewImpl::IsSkewAngleAcceptable(double angle) const {
  return std::abs(angle) > m_Filter.GetMinAngle();
}

void DeskewImpl::StoreFilterResult(TavIpResult& result, double angle) {
  result.Add("SkewAngle", angle);
}

double BinaryDeskewImpl::DoDetectAngle(TavIpImage& image, TavIpResult& result) const {
  const double angle = GetImageSkew(KitImageOf(image));
  StoreFilterResult(result, angle);
  return angle;
}

FilterOutput BinaryDeskewImpl::DoDetectAndDeskew(TavIpImage& image, TavIpResult& result) const {
  double angle = 0;
  FilterOutput straight = DeskewImageEx(KitImageOf(image), angle);
  StoreFilterResult(result, angle);
  return straight;
}

double ColorDeskewImpl::DoDetectAngle(TavIpImage& image, TavIpResult& result) const {
  const double angle = GetImageSkew(image);
  StoreFilterResult(result, angle);
  return angle;
}

FilterOutput ColorDeskewImpl::DoDetectAndDeskew(TavIpImage& image, TavIpResult& result) const {
  const double angle = DoDetectAngle(image, result);
  return IsSkewAngleAcceptable(angle) ? RotateImage(image, angle) : nullptr;
}

}  // namespace Tavrenna::TavIp
