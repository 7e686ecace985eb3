#pragma once

#include <memory>

#include <tavip/framework/registered_filter.h>
#include <tavip/platform/annotation/document.h>

namespace Tavrenna::TavIp {

// Places a stamp on a page, which is made 24-bit colour for that. No regions.
//
// Result, only without Merge: "AnnotationDocument" (std::shared_ptr<AnnotationDocument>), the stamp
// rescaled to the page, for the application to keep beside it.
class DigitalStamp final : public RegisteredFilter<DigitalStamp> {
 public:
  static constexpr std::string_view ClassName = "DigitalStamp";

  // What stays the same between the page that the stamp was designed on and the one it is put on.
  // Percentage needs the document's ReferencedImageSize, and the last two its ReferencedDpi.
  enum class CoordinatesUnits { Pixels = 0, Percentage = 1, Inches = 2, Millimeters = 3 };

  DigitalStamp() : RegisteredFilter(Regions::kNone) {}
  // The copy gets a document of its own.
  DigitalStamp(const DigitalStamp& other);

  // Never null; at first a document without items.
  std::shared_ptr<Annotation::AnnotationDocument> GetAnnotationDocument() const {
    return Locked(m_AnnotationDocument);
  }
  void SetAnnotationDocument(std::shared_ptr<Annotation::AnnotationDocument> value);
  CoordinatesUnits GetStampCoordinatesUnits() const { return Locked(m_StampCoordinatesUnits); }
  void SetStampCoordinatesUnits(CoordinatesUnits value) {
    SetLocked(m_StampCoordinatesUnits, value);
  }
  // Whether the stamp is painted into the page.
  bool GetMerge() const { return Locked(m_Merge); }
  void SetMerge(bool value) { SetLocked(m_Merge, value); }

  static const PropertyTable<DigitalStamp>& Properties();

 private:
  bool CanProcessColorFormat(ColorFormat format) const override;
  ColorFormat GetPreferredColorFormat(ColorFormat) const override { return ColorFormat::Rgb; }
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  std::shared_ptr<Annotation::AnnotationDocument> m_AnnotationDocument =
      std::make_shared<Annotation::AnnotationDocument>();
  CoordinatesUnits m_StampCoordinatesUnits = CoordinatesUnits::Pixels;
  bool m_Merge = true;
};

}  // namespace Tavrenna::TavIp
