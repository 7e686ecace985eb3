#pragma once

#include <memory>
#include <vector>

#include <tavip/framework/image.h>

namespace Tavrenna {
class DriverWrapper;
class ITag;
}  // namespace Tavrenna

namespace Tavrenna::TavIp {

class TavIpFilter;

// The page as it travels through a chain: the representation it arrived in, and the copies that
// filters asked for in other representations or colour formats. It owns them all, and the
// references that it hands out last until the source is replaced. Failures are TavException.
class TavIpImage {
 public:
  TavIpImage() = default;
  // Borrows `page`, which is never changed and must outlive this object.
  explicit TavIpImage(const TavImage& page);

  // The page in the filter's representation and in a colour format that it accepts. A failure to
  // convert is the filter's TavFilterException.
  ITavIpImage& GetImageForFilter(const TavIpFilter& filter);
  // The page in that representation and format, converted only the first time it is asked for.
  ITavIpImage& GetImageForFilter(ImageType imageType, ColorFormat format);
  template <typename Image>
  Image& GetImageForFilter(ColorFormat format) {
    return static_cast<Image&>(GetImageForFilter(Image::kImageType, format));
  }
  // The same in the source's colour format.
  template <typename Image>
  Image& GetImageForFilter() {
    return GetImageForFilter<Image>(GetSourceImage().GetColorFormat());
  }

  ITavIpImage& GetSourceImage() const;
  // Drops the old source and every copy.
  void SetSourceImage(std::unique_ptr<ITavIpImage> image);
  // Hands the source or a copy over to the caller; null when `image` is neither.
  std::unique_ptr<ITavIpImage> DetachImage(const ITavIpImage& image);

  bool IsImageBinary() const;
  // The page for the application to keep. This object may be left without a source.
  std::unique_ptr<TavImage> ToTavImage();
  void TraceInformation() const { TraceImageInformation(GetSourceImage()); }
  void Dispose() { SetSourceImage(nullptr); }

  // Moves the page of `source` into `target` through a pipe that converts it to `format`.
  static void CopyImage(ITavIpImage& source, ITavIpImage& target, ColorFormat format);
  static void ImportImage(ITavIpImage& source, ITavIpImage& target);
  static void TraceImageInformation(const ITavIpImage& image);

 private:
  struct ImageContainer {
    std::unique_ptr<ITavIpImage> m_sourceImage;
    std::vector<std::unique_ptr<ITavIpImage>> m_equalImages;
  };

  ImageContainer m_imageContainer;
};

// Sets the tag if the driver offers its value, and otherwise throws TavException.
void SetTagToDriver(DriverWrapper& driver, const ITag& tag);

}  // namespace Tavrenna::TavIp
