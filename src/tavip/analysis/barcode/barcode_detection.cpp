/*
 * Turns a page into a bitmap with square pixels, has the barcode engine read it and puts the
 * barcodes found into the result. ReadBarcodes chooses scale and format and makes one PageReading
 * per run, whose constructor translates the filter's properties into engine settings.
 * RunBarcodeEngine then sets the area and the reading pass, which change between the readings of
 * one run, and may merge in a second reading at twice the size. On the way back, engine types
 * become TavBarcodeType values and the rectangles are scaled down again.
 */
#include <algorithm>
#include <cmath>

#include <tavip/analysis/barcode/barcode_detection.h>
#include <tavip/analysis/barcode/merge_results.h>
#include <tavip/analysis/barcode/type_map.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/trace.h>
#include <tavip/framework/value_checks.h>
#include <tavip/platform/barcode/smooth_zoom.h>
#include <tavip/platform/runtime/rounding.h>

namespace Tavrenna::TavIp {

TAVIP_ENUM_NAMES(BarcodeOrientation, Horizontal, Vertical, Both, HorizontalVertical,
                 HorizontalVerticalDiagonal)
TAVIP_ENUM_NAMES(BarcodeDetectionMode, Normal, Enhanced, Improved)

namespace {

namespace TypeMap = TavIpLib::BarcodeTypeMap;

constexpr int kMinPageSide = 10;
constexpr int kMaxBarcodes = 100;
constexpr int kZoom = 2;

// The factors by which a page is enlarged to give it square pixels.
struct ImageScaleCoefficients {
  double x = 1;
  double y = 1;

  bool IsUnity() const { return x == 1 && y == 1; }
};

// The finer resolution sets the grid, so no factor is below 1: 200 by 100 dpi gives x = 1 and y =
// 2. A resolution of 0 leaves the page unscaled and avoids a division by zero.
ImageScaleCoefficients SquareGridFactors(const TavmImage& image) {
  const auto horizontal = static_cast<double>(image.GetXResolution());
  const auto vertical = static_cast<double>(image.GetYResolution());
  if (horizontal == 0 || vertical == 0) return {};
  const double finer = std::max(horizontal, vertical);
  return {finer / horizontal, finer / vertical};
}

// Goes by the bits of a whole pixel: one sample of 8 bits gives Palette8, while three of 8 make 24
// and give Bgr.
ColorFormat BitmapFormatFor(ColorFormat format) {
  switch (format.SamplesPerPixel * format.BitsPerSample) {
    case 1:
      return ColorFormat::BlackWhite1;
    case 2:
    case 3:
    case 4:
    case 8:
      return ColorFormat::Palette8;
    default:
      return ColorFormat::Bgr;
  }
}

EngineOrientation ToEngine(BarcodeOrientation orientation) {
  switch (orientation) {
    case BarcodeOrientation::Horizontal:
      return EngineOrientation::kHorizontal;
    case BarcodeOrientation::Vertical:
      return EngineOrientation::kVertical;
    case BarcodeOrientation::HorizontalVerticalDiagonal:
      return EngineOrientation::kBothAndDiagonal;
    // Both and HorizontalVertical are the same value and arrive here, as would a number outside
    // the enum.
    default:
      return EngineOrientation::kBoth;
  }
}

// Drops the fraction: points 10 apart in both directions give 14, from 14.14.
int Distance(Point a, Point b) {
  return static_cast<int>(std::hypot(a.X - b.X, a.Y - b.Y));
}

// One run of the filter on one page.
class PageReading {
 public:
  // Settles what is the same for every reading of the page. Types that EngineTypeFor turns down
  // are left out, so the list can end up empty.
  PageReading(const BarcodeDetection& filter, ImageScaleCoefficients scale)
      : m_filter(filter), m_extended(filter.GetUseExtendedFeatures()), m_scale(scale) {
    for (const TavBarcodeType type : filter.GetTypes()) {
      const EngineType engineType = EngineTypeFor(type);
      if (engineType != EngineType::kNone) m_engine.types.push_back(engineType);
    }
    // Without extended features, Decode counts in the opposite sense: decoding on means control
    // characters off.
    m_engine.includeControlCharacters =
        m_extended ? filter.GetIncludeControlCharacters() : !filter.GetDecode();
    m_engine.maximumBarcodes = kMaxBarcodes;
    m_engine.orientation = ToEngine(filter.GetOrientation());
    m_engine.scanDistance = filter.GetScanDistance1D();
  }

  BarcodeList RunBarcodeEngine(const Bitmap& bitmap) {
    const BarcodeDetectionMode mode = m_filter.GetMode();
    m_engine.area = AreaOf(bitmap);
    m_engine.additionalReadingPass =
        mode == BarcodeDetectionMode::Enhanced || mode == BarcodeDetectionMode::Improved;
    BarcodeList barcodes = DoRunBarcodeEngine(bitmap);
    // Cleared so that the zoomed reading below is done without the additional pass.
    m_engine.additionalReadingPass = false;

    if (mode == BarcodeDetectionMode::Enhanced &&
        bitmap.GetPixelFormat() == PixelFormat::Format1bppIndexed) {
      TavIpLib::CMergeBarcodeResults(barcodes).MergeWith(ReadZoomed(bitmap));
    }
    return barcodes;
  }

 private:
  // Without extended features and with Decode on, Code39 is asked for as kCode39Extended.
  // ReportedTypeFor turns it back into Code39, so the two methods must change together.
  EngineType EngineTypeFor(TavBarcodeType type) const {
    if (m_extended) return TypeMap::ToEngine(type);
    if (BarcodeTypes::ExtendedTypes().Contains(type)) return EngineType::kNone;
    if (m_filter.GetDecode() && type == TavBarcodeType::Code39) return EngineType::kCode39Extended;
    if (m_filter.GetDecode() && type == TavBarcodeType::Code93) return EngineType::kCode93Extended;
    return TypeMap::ToEngine(type);
  }

  TavBarcodeType ReportedTypeFor(EngineType type) const {
    if (!m_extended && type == EngineType::kCode39Extended) return TavBarcodeType::Code39;
    if (!m_extended && type == EngineType::kCode93Extended) return TavBarcodeType::Code93;
    return TypeMap::FromEngine(type);
  }

  Rectangle AreaOf(const Bitmap& bitmap) const {
    const std::shared_ptr<TavIpRegion> region = m_filter.GetRegion();
    if (!region) return Rectangle::Empty;
    return TavIpRegion::Intersect({0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1},
                                  RectangleInBitmap(*region, bitmap));
  }

  // A length in pixels counts pixels of the page, so it has to grow with the page.
  Rectangle RectangleInBitmap(const TavIpRegion& region, const Bitmap& bitmap) const {
    // A length in another unit is converted with the bitmap's own resolution and takes no factor.
    // With m_scale.y = 2, a height of 50 pixels becomes 100 rows.
    const auto pixels = [](const TavIpDistance& length, double dpi, double factor) {
      if (length.GetUnit() != TavIpDistanceUnit::Pixels) return length.ToPixels(dpi);
      return RoundHalfToEven(length.GetValue() * factor);
    };
    const double xDpi = bitmap.GetHorizontalResolution(), yDpi = bitmap.GetVerticalResolution();
    return {pixels(region.GetX(), xDpi, m_scale.x), pixels(region.GetY(), yDpi, m_scale.y),
            pixels(region.GetWidth(), xDpi, m_scale.x),
            pixels(region.GetHeight(), yDpi, m_scale.y)};
  }

  BarcodeList ReadZoomed(const Bitmap& bitmap) {
    const Bitmap zoomed = Guarded("Pegasus error: {0}", [&] { return SmoothZoom(bitmap); });
    // The area has to follow the enlarged bitmap: 50, 30, 200, 100 becomes 100, 60, 400, 200. It
    // stays doubled afterwards, so RunBarcodeEngine sets it anew at its start.
    Rectangle& area = m_engine.area;
    area = {area.X * kZoom, area.Y * kZoom, area.Width * kZoom, area.Height * kZoom};

    BarcodeList barcodes = DoRunBarcodeEngine(zoomed);
    // MergeWith compares places, so these rectangles must return to the scale of the first
    // reading. Integer division drops a half: 101 becomes 50.
    for (Barcode& barcode : barcodes) {
      for (int* value : {&barcode.PosX, &barcode.PosY, &barcode.Width, &barcode.Height}) {
        *value /= kZoom;
      }
    }
    return barcodes;
  }

  BarcodeList DoRunBarcodeEngine(const Bitmap& bitmap) const {
    // With no types to look for, the engine is not called.
    if (m_engine.types.empty()) return {};
    const auto analyze = [&] { return AnalyzeBarcodes(bitmap, m_engine); };

    BarcodeList barcodes;
    for (const EngineResult& found : Guarded("Pegasus internal error: {0}", analyze)) {
      // An engine type that is in neither list of the type map is dropped.
      if (ReportedTypeFor(found.type) == TavBarcodeType::None) continue;
      if (m_filter.GetUseChecksum() && found.hasCheckCharacters && !found.validChecksum) continue;
      barcodes.push_back(ToBarcode(found));
    }
    return barcodes;
  }

  // Dividing by the factors undoes the enlargement by SquareGridFactors: with m_scale.y = 2, an
  // engine Y of 301 is 150.5 and rounds to the even 150. A confidence below 1 is raised to 1.
  // Opposite sides of a skewed symbol can differ in length, and the longer one counts.
  Barcode ToBarcode(const EngineResult& found) const {
    const auto& [first, second, third, fourth] = found.corners;
    return {.Text = found.text,
            .Type = ReportedTypeFor(found.type),
            .PosX = RoundHalfToEven(found.area.X / m_scale.x),
            .PosY = RoundHalfToEven(found.area.Y / m_scale.y),
            .Width = RoundHalfToEven(found.area.Width / m_scale.x),
            .Height = RoundHalfToEven(found.area.Height / m_scale.y),
            .Data = found.data,
            .Confidence = std::max(found.confidence, 1),
            .Point1 = first,
            .Point2 = second,
            .Point3 = third,
            .Point4 = fourth,
            .BarcodeHeight = std::max(Distance(second, third), Distance(first, fourth)),
            .BarcodeWidth = std::max(Distance(third, fourth), Distance(first, second))};
  }

  // Traces a failure of the step and makes it the filter's.
  template <typename Step>
  std::invoke_result_t<Step> Guarded(std::string_view traceFormat, Step step) const {
    // Only an Exception is translated; anything else passes through as it is. current_exception
    // hands on the first failure and has to be called inside the handler.
    try {
      return step();
    } catch (const Exception& failure) {
      Trace(traceFormat, failure.what());
      throw TavFilterException(m_filter.GetName(), std::current_exception());
    }
  }

  const BarcodeDetection& m_filter;
  // Read once, so that EngineTypeFor and ReportedTypeFor agree even if the property is set during
  // a reading.
  const bool m_extended;
  const ImageScaleCoefficients m_scale;
  BarcodeEngineSettings m_engine;
};

BarcodeList ReadBarcodes(const BarcodeDetection& filter, const TavmImage& image) {
  // One short side is enough to end here, before a bitmap is made: 9 by 500 pixels gives an empty
  // list.
  if (image.GetWidth() < kMinPageSide || image.GetHeight() < kMinPageSide) return {};

  const ImageScaleCoefficients scale = SquareGridFactors(image);
  const ColorFormat format = BitmapFormatFor(image.GetColorFormat());
  const Bitmap bitmap = scale.IsUnity()
                            ? image.GetBitmap(format)
                            : TavmLib::ScaleImage(image, scale.x, scale.y)->GetBitmap(format);
  return PageReading(filter, scale).RunBarcodeEngine(bitmap);
}

}  // namespace

void BarcodeDetection::SetScanDistance1D(int value) {
  SetLocked(m_ScanDistance1D, InRange(value, 1, 10));
}

const PropertyTable<BarcodeDetection>& BarcodeDetection::Properties() {
  using Self = BarcodeDetection;
  static const PropertyTable<Self> table(
      XmlLayout::kByName,
      {TAVIP_PROPERTY(Types), TAVIP_PROPERTY(Orientation), TAVIP_PROPERTY(Decode),
       TAVIP_PROPERTY(IncludeControlCharacters), TAVIP_PROPERTY(UseExtendedFeatures),
       TAVIP_PROPERTY(UseChecksum), TAVIP_PROPERTY(ScanDistance1D), TAVIP_PROPERTY(Mode)});
  return table;
}

ColorFormat BarcodeDetection::GetPreferredColorFormat(ColorFormat format) const {
  return BitmapFormatFor(format);
}

// Reading takes long and shares nothing, so it runs without the lock of the page model.
FilterOutput BarcodeDetection::RunFilter(TavIpImage& image, TavIpResult& result) {
  return Run(static_cast<TavmImage&>(image.GetImageForFilter(*this)), result,
             /*allowModify=*/false);
}

FilterOutput BarcodeDetection::Run(TavmImage& image, TavIpResult& result, bool) {
  result.Add("BarcodeList", ReadBarcodes(*this, image));
  return nullptr;
}

}  // namespace Tavrenna::TavIp
