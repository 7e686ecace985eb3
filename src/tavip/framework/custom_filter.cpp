/*
 * Adapts a filter that works on a TavImage to the TavIpFilter interface. Format questions are
 * forwarded to the subclass, and Run unwraps the image, calls ProcessImage and wraps what it
 * returns.
 */
#include <tavip/framework/custom_filter.h>
#include <tavip/framework/strings.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna::TavIp {

CustomFilter::CustomFilter(std::string name)
    : TavIpFilter(Regions::kNone), m_FilterName(std::move(name)) {}

std::shared_ptr<TavIpRegion> CustomFilter::GetRegion() const {
  throw NotSupportedException(Message("FilterDoesnotSupportRegions"));
}

bool CustomFilter::CanProcessColorFormat(ColorFormat format) const {
  return CanProcessImageFormat(format);
}

ColorFormat CustomFilter::GetPreferredColorFormat(ColorFormat format) const {
  return GetPreferredImageFormat(format);
}

FilterOutput CustomFilter::Run(TavmImage& image, TavIpResult& result, bool allowModify) {
  std::unique_ptr<TavImage> page = ProcessImage(image.GetWritableImage(), result, allowModify);
  // Null is handed on as it is, since a wrapper around it would hide that the page is unchanged.
  if (!page) return nullptr;
  return std::make_unique<TavmImage>(std::move(page));
}

}  // namespace Tavrenna::TavIp
