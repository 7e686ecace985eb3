#include <cstdint>

#include <tavip/analysis/threshold/search_copy.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/photo/crop_impl.h>
#include <tavip/platform/runtime/rounding.h>

namespace Tavrenna::TavIp {
namespace {

using OstremLib = OstremPageWrapper::OstremLib;

// So dark that all but light paper counts as content.
constexpr int kSearchBrightness = 24;

void StoreFilterResult(TavIpResult& result, const ImageRECT& margins) {
  result.Add("Left Margin", margins.left);
  result.Add("Top Margin", margins.top);
  result.Add("Bottom Margin", margins.bottom);
  result.Add("Right Margin", margins.right);
}

ImageRECT InvertMargins(const ImageRECT& margins) {
  return {-margins.left, -margins.top, -margins.right, -margins.bottom};
}

ImageRECT GetMarginsFromImageRect(const ITavIpImage& page, const Rectangle& rect) {
  return {-rect.X, -rect.Y, static_cast<int>(rect.GetRight() - page.GetWidth()),
          static_cast<int>(rect.GetBottom() - page.GetHeight())};
}

// Where a span that is `growth` longer than the page starts.
int AlignedStart(int growth, bool centred, bool atEnd) {
  if (centred) return growth / -2;
  return atEnd ? -growth : 0;
}

int KitHandleOf(ITavIpImage& page) {
  return static_cast<OstremImage&>(page).GetOstremPageHandle();
}

std::unique_ptr<OstremImage> ConvertImageToBinary(TavmImage& page) {
  return MakeSearchCopy(page, kSearchBrightness);
}

}  // namespace

FilterOutput CropImpl::RunFilter(TavIpImage& image, TavIpResult& result) const {
  ITavIpImage& page = GetPage(image);
  switch (m_Filter.GetMode()) {
    case Crop::CropMode::Auto:
      return DoAutoCrop(page, result);
    case Crop::CropMode::Fixed:
      return DoFixedCrop(page);
    case Crop::CropMode::DetectOnly:
      return DoDetectOnly(page, result);
    case Crop::CropMode::CropMargins:
      return DoCropMargins(page);
    default:
      Fail();
  }
}

CropImpl::Image CropImpl::DoFixedCrop(ITavIpImage& page) const {
  return CropImage(page, GetMarginsFromImageRect(page, GetRectForFixedCrop(page)));
}

CropImpl::Image CropImpl::DoDetectOnly(ITavIpImage& page, TavIpResult& result) const {
  StoreFilterResult(result, GetImageMargins(page));
  return nullptr;
}

CropImpl::Image CropImpl::DoAutoCrop(ITavIpImage& page, TavIpResult& result) const {
  ImageRECT detected;
  Image cropped = CropImageAddMargins(page, GetMarginsFromFilterSettings(page), detected);
  StoreFilterResult(result, detected);
  return cropped;
}

CropImpl::Image CropImpl::DoCropMargins(ITavIpImage& page) const {
  return CropImage(page, GetMarginsFromFilterSettings(page));
}

ImageRECT CropImpl::GetMarginsFromFilterSettings(const ITavIpImage& page) const {
  const int left = m_Filter.GetLeft().ToPixels(page.GetXResolution());
  const int top = m_Filter.GetTop().ToPixels(page.GetYResolution());
  if (m_Filter.GetForceSymmetry()) return {left, top, left, top};
  return {left, top, m_Filter.GetRight().ToPixels(page.GetXResolution()),
          m_Filter.GetBottom().ToPixels(page.GetYResolution())};
}

Rectangle CropImpl::GetRectForFixedCrop(const ITavIpImage& page) const {
  const int width = m_Filter.GetFixedWidth().ToPixels(page.GetXResolution());
  const int height = m_Filter.GetFixedHeight().ToPixels(page.GetYResolution());
  if (width <= 0 || height <= 0) Fail();

  using Horz = Crop::CropHorzAlignment;
  using Vert = Crop::CropVertAlignment;
  const Horz horz = m_Filter.GetHorzAlignment();
  const Vert vert = m_Filter.GetVertAlignment();
  return {AlignedStart(width - page.GetWidth(), horz == Horz::Center, horz == Horz::Right),
          AlignedStart(height - page.GetHeight(), vert == Vert::Center, vert == Vert::Bottom),
          width, height};
}

void CropImpl::Fail() const {
  throw TavFilterException(m_Filter.GetName());
}

ITavIpImage& BinaryCropImpl::GetPage(TavIpImage& image) const {
  return image.GetImageForFilter<OstremImage>(ColorFormat::BlackWhite0);
}

ImageRECT BinaryCropImpl::GetImageMargins(ITavIpImage& page) const {
  return OstremLib::GetImageMargins(KitHandleOf(page));
}

CropImpl::Image BinaryCropImpl::CropImage(ITavIpImage& page, const ImageRECT& margins) const {
  try {
    const int handle = OstremLib::CropImage(KitHandleOf(page), margins);
    return handle > 0 ? std::make_unique<OstremImage>(handle) : nullptr;
  } catch (const TavException&) {
    throw TavFilterException(m_Filter.GetName(), std::current_exception());
  }
}

CropImpl::Image BinaryCropImpl::CropImageAddMargins(ITavIpImage& page, const ImageRECT& add,
                                                    ImageRECT& detected) const {
  const int handle = OstremLib::CropImageAddMargins(KitHandleOf(page), add, detected);
  if (handle < 0) Fail();
  Image cropped = handle > 0 ? std::make_unique<OstremImage>(handle) : nullptr;
  if (add == ImageRECT::Empty && detected == ImageRECT::Empty) return nullptr;
  return cropped;
}

ITavIpImage& ColorCropImpl::GetPage(TavIpImage& image) const {
  // Measuring needs no copy of a palette page in RGB.
  if (m_Filter.GetMode() == Crop::CropMode::DetectOnly) return image.GetImageForFilter<TavmImage>();
  return image.GetImageForFilter(m_Filter);
}

ImageRECT ColorCropImpl::GetImageMargins(ITavIpImage& page) const {
  const auto bitonal = ConvertImageToBinary(static_cast<TavmImage&>(page));
  return OstremLib::GetImageMargins(bitonal->GetOstremPageHandle());
}

CropImpl::Image ColorCropImpl::CropImage(ITavIpImage& page, const ImageRECT& margins) const {
  if (margins == ImageRECT::Empty) return nullptr;
  const std::int64_t left = margins.left;
  const std::int64_t top = margins.top;
  const Rectangle area{Saturate<int>(-left), Saturate<int>(-top),
                       Saturate<int>(left + page.GetWidth() + margins.right),
                       Saturate<int>(top + page.GetHeight() + margins.bottom)};
  if (area.Width <= 0 || area.Height <= 0) Fail();
  return static_cast<TavmImage&>(page).GetImageRegion(area, Color::White);
}

// In two steps, so that the new margins are white and not what the old ones held.
CropImpl::Image ColorCropImpl::CropImageAddMargins(ITavIpImage& page, const ImageRECT& add,
                                                   ImageRECT& detected) const {
  detected = GetImageMargins(page);
  Image content = CropImage(page, InvertMargins(detected));
  Image padded = CropImage(content ? *content : page, add);
  return padded ? std::move(padded) : std::move(content);
}

}  // namespace Tavrenna::TavIp
