/*
 * Fits a copy of the filter's annotation document to a page, then either paints it into a new
 * image or hands it back as a result. Run clones the document, FitToPage rescales the clone from
 * the page it was designed on, and the Merge setting decides between the two outcomes. Because
 * only the clone is changed, one filter can serve pages of different sizes. In XML the document is
 * kept as Base64 text of its storage format.
 */
#include <cmath>

#include <tavip/analysis/stamp/digital_stamp.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/value_checks.h>
#include <tavip/platform/annotation/host.h>
#include <tavip/platform/annotation/storage.h>
#include <tavip/platform/runtime/base64.h>

namespace Tavrenna::TavIp {

using namespace Annotation;
using Units = DigitalStamp::CoordinatesUnits;

TAVIP_ENUM_NAMES(DigitalStamp::CoordinatesUnits, Pixels, Percentage, Inches, Millimeters)

namespace {

constexpr std::string_view kDocumentElement = "AnnotationDocument";

// One direction of a page.
struct Axis {
  // Fractions of a dot are dropped for the reference and the page alike, so 299.9 dpi counts as
  // 299.
  Axis(int pixels, double resolution) : size(pixels), dpi(std::trunc(resolution)) {}

  double size;
  double dpi;
};

// From pixels of the reference to units, times from units to pixels of the page. A reference of 0
// gives a factor that the document refuses.
float ScaleFactor(Units units, const Axis& reference, const Axis& page) {
  switch (units) {
    // Comes down to page size over reference size: from 850 to 1700 pixels it is 17 * (100 / 850)
    // = 2.
    case Units::Percentage:
      return page.size / 100 * (100 / reference.size);
    // Comes down to the ratio of the resolutions: a stamp designed at 100 dpi is enlarged 3 times
    // on a page of 300 dpi.
    case Units::Inches:
      return page.dpi * (1 / reference.dpi);
    // The same ratio as for inches, by way of 25.4 millimetres to the inch, written as 254 / 10.
    case Units::Millimeters:
      return page.dpi * 10 / 254 * (254 / (reference.dpi * 10));
    default:
      return 1;
  }
}

void FitToPage(AnnotationDocument& stamp, Units units, const TavmImage& page) {
  const Size size{page.GetWidth(), page.GetHeight()};
  const PointF dpi{static_cast<float>(ResolutionOrDefault(page.GetXResolution())),
                   static_cast<float>(ResolutionOrDefault(page.GetYResolution()))};
  // These refer to the stamp's own fields, so the factors must be worked out before the fields are
  // overwritten below.
  const Size& designSize = stamp.ReferencedImageSize;
  const PointF& designDpi = stamp.ReferencedDpi;
  stamp.Transform(
      {.Scale = {ScaleFactor(units, {designSize.Width, designDpi.X}, {size.Width, dpi.X}),
                 ScaleFactor(units, {designSize.Height, designDpi.Y}, {size.Height, dpi.Y})}});
  // The page becomes the new reference, so the coordinates and the stated reference still belong
  // together when the application gets the document.
  stamp.ReferencedDpi = dpi;
  stamp.ReferencedImageSize = size;
}

std::unique_ptr<TavmImage> Stamped(const TavmImage& page,
                                   std::shared_ptr<AnnotationDocument> stamp) {
  Bitmap bitmap = page.GetBitmap();
  AnnotationHost host;
  host.SetDocument(std::move(stamp));
  host.PaintOnGraphics(bitmap, {0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
  return std::make_unique<TavmImage>(std::make_unique<TavImage>(bitmap));
}

void WriteDocument(const DigitalStamp& filter, XmlElement& parent) {
  parent.Add(kDocumentElement,
             FormatBase64(CommonAnnotationStorage::Save(*filter.GetAnnotationDocument())));
}

void ReadDocument(const XmlElement& element, DigitalStamp& filter) {
  const auto bytes = ParsedFrom(element, ParseBase64(element.Text));
  // Goes through the setter, so a loaded document meets the same lock and null checks as one set
  // by a caller.
  filter.SetAnnotationDocument(std::make_shared<AnnotationDocument>(
      CommonAnnotationStorage::Load(bytes, CommonAnnotationStorage::kStorageFormat)));
}

}  // namespace

// Copying the shared pointer would leave two filters editing one document, hence the clone. A
// field added to the class must be added here too, or copies start with its default.
DigitalStamp::DigitalStamp(const DigitalStamp& other)
    : RegisteredFilter(other),
      m_AnnotationDocument(other.m_AnnotationDocument->Clone()),
      m_StampCoordinatesUnits(other.m_StampCoordinatesUnits),
      m_Merge(other.m_Merge) {}

void DigitalStamp::SetAnnotationDocument(std::shared_ptr<AnnotationDocument> value) {
  SetLocked(m_AnnotationDocument, NotNull(std::move(value), "AnnotationDocument"));
}

const PropertyTable<DigitalStamp>& DigitalStamp::Properties() {
  using Self = DigitalStamp;
  static const PropertyTable<Self> table(XmlLayout::kInOrder,
                                         {TAVIP_PROPERTY(Merge),
                                          TAVIP_PROPERTY(StampCoordinatesUnits),
                                          {kDocumentElement, WriteDocument, ReadDocument}});
  return table;
}

bool DigitalStamp::CanProcessColorFormat(ColorFormat format) const {
  // A palette page is excluded because its samples are indices into a colour table rather than
  // colours.
  return format.BitsPerSample == 8 && format.SamplesPerPixel == 3 &&
         format.Photometric != TavPhotometric::Palette;
}

FilterOutput DigitalStamp::Run(TavmImage& image, TavIpResult& result, bool) {
  try {
    std::shared_ptr<AnnotationDocument> stamp = m_AnnotationDocument->Clone();
    FitToPage(*stamp, m_StampCoordinatesUnits, image);
    // Without Merge the stamp is reported even when it has no items, and the null output leaves
    // the page as it is.
    if (!m_Merge) {
      result.Add("AnnotationDocument", std::move(stamp));
      return nullptr;
    }
    return stamp->Items.empty() ? nullptr : Stamped(image, std::move(stamp));
  } catch (const std::exception&) {
    // The original exception travels inside the new one, so its cause is not lost.
    throw TavFilterException(GetName(), std::current_exception());
  }
}

}  // namespace Tavrenna::TavIp
