/*
 * Holds a page as one source image plus copies of it in other representations and formats, so that
 * filters with different needs can share it. GetImageForFilter works out what the filter takes,
 * looks for a match and otherwise converts the source by running a driver pipe into an empty
 * image. Setting a new source drops the copies, since they show the old page.
 */
#include <algorithm>

#include <tavip/framework/dib_image.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/filter_access.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/trace.h>
#include <tavip/platform/drivers/pipe.h>

namespace Tavrenna::TavIp {
namespace {

// Null for an image that is no Representation, such as a TavIpImageWrapper; it then matches no
// type and is converted rather than used directly.
const Representation* AsRepresentation(const ITavIpImage& image) {
  return dynamic_cast<const Representation*>(&image);
}

bool HasType(const ITavIpImage& image, ImageType type) {
  const Representation* representation = AsRepresentation(image);
  return representation && representation->GetImageType() == type;
}

std::string_view ClassNameOf(const ITavIpImage& image) {
  const Representation* representation = AsRepresentation(image);
  return representation ? representation->GetClassName() : "ITavIpImage";
}

std::unique_ptr<ITavIpImage> NewEmptyImage(ImageType type) {
  switch (type) {
    case ImageType::kTavmImage:
      return std::make_unique<TavmImage>();
    case ImageType::kOstremImage:
      return std::make_unique<OstremImage>();
    case ImageType::kDibImage:
      return std::make_unique<DibImage>();
  }
  throw TavException();
}

bool TrySetTag(DriverWrapper& driver, const ITag& tag) {
  const auto choice = driver.GetZedaDriver().GetChoice(tag.GetTagId());
  // Asking first keeps an unoffered value away from SetTag: with choices 1 and 8, a request for 4
  // returns false and sets nothing.
  if (!choice || std::ranges::count(choice->Values, tag.GetValue()) == 0) return false;
  driver.SetTag(tag);
  return true;
}

// Null when the source driver can deliver the format by itself.
std::unique_ptr<Pipe> ConversionPipe(DriverWrapper& source, ColorFormat format) {
  std::vector<ITag> tags{TagInt(kTagSamplesPerPixel, format.SamplesPerPixel),
                         TagInt(kTagPhotometric, static_cast<int>(format.Photometric)),
                         TagInt(kTagBitsPerSample, format.BitsPerSample)};
  // One refused tag is enough to need a pipe, which is then asked for all three values and for
  // uncompressed data.
  if (std::ranges::all_of(tags, [&](const ITag& tag) { return TrySetTag(source, tag); })) {
    return nullptr;
  }
  tags.push_back(TagInt(kTagCompression, kCompressionNone));
  return AutoPipeBuilder::GetCompressionPipe(source, tags);
}

void RunConversion(ITavIpImage& source, ITavIpImage& target, ColorFormat format) {
  DriverWrapper from(source.LoadSourceDriver());
  DriverWrapper to(target.LoadTargetDriver());
  // Comes before the pipe is built because it may set tags on the source; declared first, it also
  // outlives the pipe that uses it.
  const std::unique_ptr<Pipe> conversion = ConversionPipe(from, format);

  Pipe pipe(from);
  if (conversion) pipe.Add(*conversion);
  pipe.Add(to);
  pipe.Run();
}

}  // namespace

TavIpImage::TavIpImage(const TavImage& page) {
  SetSourceImage(std::make_unique<TavmImage>(page));
}

ITavIpImage& TavIpImage::GetImageForFilter(const TavIpFilter& filter) {
  try {
    ColorFormat format = GetSourceImage().GetColorFormat();
    // The page's own format is kept if the filter can work in it, which saves a colour conversion.
    if (!FilterAccess::CanProcessColorFormat(filter, format)) {
      format = FilterAccess::GetPreferredColorFormat(filter, format);
    }
    return GetImageForFilter(FilterAccess::GetUsedImageType(filter), format);
  } catch (const TavException&) {
    // Wrapped so that a failed conversion names the filter that asked for it.
    throw TavFilterException(filter.GetName(), std::current_exception());
  }
}

ITavIpImage& TavIpImage::GetImageForFilter(ImageType imageType, ColorFormat format) {
  const auto fits = [&](const ITavIpImage& image) {
    return HasType(image, imageType) && image.GetColorFormat() == format;
  };
  ITavIpImage& source = GetSourceImage();
  if (fits(source)) return source;
  for (const auto& copy : m_imageContainer.m_equalImages) {
    if (fits(*copy)) return *copy;
  }

  // Converted from the source, not from another copy, and stored only once that succeeded, so a
  // throw leaves the container as it was. The returned reference survives growth of the list,
  // which holds pointers.
  std::unique_ptr<ITavIpImage> copy = NewEmptyImage(imageType);
  CopyImage(source, *copy, format);
  return *m_imageContainer.m_equalImages.emplace_back(std::move(copy));
}

ITavIpImage& TavIpImage::GetSourceImage() const {
  CheckNotDisposed(!m_imageContainer.m_sourceImage);
  return *m_imageContainer.m_sourceImage;
}

void TavIpImage::SetSourceImage(std::unique_ptr<ITavIpImage> image) {
  m_imageContainer = {std::move(image)};
}

std::unique_ptr<ITavIpImage> TavIpImage::DetachImage(const ITavIpImage& image) {
  auto& [source, copies] = m_imageContainer;
  // Taking the source leaves its slot empty, and GetSourceImage throws until SetSourceImage fills
  // it again.
  if (source.get() == &image) return std::move(source);

  // Copies are matched by address, not content; an image not held here yields null.
  const auto copy = std::ranges::find(copies, &image, &std::unique_ptr<ITavIpImage>::get);
  if (copy == copies.end()) return nullptr;
  std::unique_ptr<ITavIpImage> detached = std::move(*copy);
  copies.erase(copy);
  return detached;
}

bool TavIpImage::IsImageBinary() const {
  return GetSourceImage().GetColorFormat().ToPageFormat().IsBitonal();
}

std::unique_ptr<TavImage> TavIpImage::ToTavImage() {
  ITavIpImage& source = GetSourceImage();
  // This branch uses the source up, so a second call throws; the conversion below leaves it in
  // place.
  if (HasType(source, ImageType::kTavmImage)) return DetachImage(source)->ToTavImage();

  TavmImage page;
  ImportImage(source, page);
  return page.ToTavImage();
}

void TavIpImage::CopyImage(ITavIpImage& source, ITavIpImage& target, ColorFormat format) {
  if (IsTracing()) {
    Trace("Copy image from {0} to {1}.", ClassNameOf(source), ClassNameOf(target));
    Trace("Source image:");
    TraceImageInformation(source);
  }
  RunConversion(source, target, format);
  if (IsTracing()) {
    Trace("Target image:");
    TraceImageInformation(target);
  }
}

void TavIpImage::ImportImage(ITavIpImage& source, ITavIpImage& target) {
  // Asking for the source's own format changes the representation only.
  CopyImage(source, target, source.GetColorFormat());
}

void TavIpImage::TraceImageInformation(const ITavIpImage& image) {
  const Representation* representation = AsRepresentation(image);
  if (representation && IsTracing()) representation->TraceInformation();
}

void SetTagToDriver(DriverWrapper& driver, const ITag& tag) {
  if (!TrySetTag(driver, tag)) throw TavException();
}

}  // namespace Tavrenna::TavIp
