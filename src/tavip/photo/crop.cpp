/*
 * Crops a page image by one of three routes and publishes the settings of the filter as a property
 * table. RunFilter first looks at the mode: a photo crop works on the page handle of a converted
 * image. Other modes go by the pixels, binary images to one implementation and the rest to
 * another, both built from this object.
 */
#include <tavip/framework/page_image.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/value_checks.h>
#include <tavip/photo/crop.h>
#include <tavip/photo/crop_impl.h>
#include <tavip/photo/photo_crop.h>

namespace Tavrenna::TavIp {

TAVIP_ENUM_NAMES(Crop::CropMode, Auto, Fixed, DetectOnly, CropMargins, PhotoCrop)
TAVIP_ENUM_NAMES(Crop::CropVertAlignment, Center, Top, Bottom)
TAVIP_ENUM_NAMES(Crop::CropHorzAlignment, Center, Left, Right)

void Crop::SetMode(CropMode value) {
  SetLocked(m_Mode, Defined(value));
}

void Crop::SetHorzAlignment(CropHorzAlignment value) {
  SetLocked(m_HorzAlignment, Defined(value));
}

void Crop::SetVertAlignment(CropVertAlignment value) {
  SetLocked(m_VertAlignment, Defined(value));
}

// The table is built on the first call and then shared by all instances.
const PropertyTable<Crop>& Crop::Properties() {
  using Self = Crop;
  static const PropertyTable<Self> table(
      XmlLayout::kByName,
      {TAVIP_PROPERTY(Mode), TAVIP_PROPERTY(HorzAlignment), TAVIP_PROPERTY(VertAlignment),
       TAVIP_PROPERTY(Top), TAVIP_PROPERTY(Bottom), TAVIP_PROPERTY(Left), TAVIP_PROPERTY(Right),
       TAVIP_PROPERTY(ForceSymmetry), TAVIP_PROPERTY(FixedWidth), TAVIP_PROPERTY(FixedHeight)});
  return table;
}

bool Crop::CanProcessColorFormat(ColorFormat format) const {
  return format.Photometric != TavPhotometric::Palette;
}

ColorFormat Crop::GetPreferredColorFormat(ColorFormat format) const {
  return CanProcessColorFormat(format) ? format : ColorFormat::Rgb;
}

FilterOutput Crop::RunFilter(TavIpImage& image, TavIpResult& result) {
  // Tested before the binary check, so that this mode also takes binary images down the photo
  // route.
  if (m_Mode == CropMode::PhotoCrop) {
    const ColorFormat source = image.GetSourceImage().GetColorFormat();
    // Sources with four samples per pixel are asked for as RGB, although CanProcessColorFormat
    // turns down only palette images.
    const ColorFormat format =
        source.SamplesPerPixel == 4 ? ColorFormat::Rgb : GetPreferredColorFormat(source);
    const TavmImage& photo = image.GetImageForFilter<TavmImage>(format);
    return TavmImageFromPage(TavIpLib::Photo::PhotoCrop::run(photo.GetTavmPageHandle()));
  }
  if (image.IsImageBinary()) return BinaryCropImpl(*this).RunFilter(image, result);
  return ColorCropImpl(*this).RunFilter(image, result);
}

}  // namespace Tavrenna::TavIp
