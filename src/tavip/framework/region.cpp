#include <tavip/framework/property_table.h>
#include <tavip/framework/region.h>
#include <tavip/platform/runtime/rounding.h>

namespace Tavrenna::TavIp {

TAVIP_ENUM_NAMES(TavIpRegionType, RegionOfInterest, ExcludeRegion)

namespace {

TavIpDistance InPixels(int length) {
  return {length, TavIpDistanceUnit::Pixels};
}

void MakeLengthPositive(int& start, int& length) {
  if (length >= 0) return;
  const std::int64_t end = start;
  start = Saturate<int>(end - Saturate<int>(-std::int64_t{length}));
  length = Saturate<int>(end - start);
}

}  // namespace

TavIpRegion::TavIpRegion(TavIpDistance x, TavIpDistance y, TavIpDistance width,
                         TavIpDistance height, TavIpRegionType type)
    : m_X(x), m_Y(y), m_Width(width), m_Height(height), m_RegionType(type) {}

TavIpRegion::TavIpRegion(const Rectangle& pixels, TavIpRegionType type)
    : TavIpRegion(InPixels(pixels.X), InPixels(pixels.Y), InPixels(pixels.Width),
                  InPixels(pixels.Height), type) {}

Rectangle TavIpRegion::GetRectangle(Rational xRes, Rational yRes) const {
  return {m_X.ToPixels(xRes), m_Y.ToPixels(yRes), m_Width.ToPixels(xRes), m_Height.ToPixels(yRes)};
}

void TavIpRegion::DoRectangleCorrection(Rectangle& rectangle) {
  MakeLengthPositive(rectangle.X, rectangle.Width);
  MakeLengthPositive(rectangle.Y, rectangle.Height);
}

Rectangle TavIpRegion::Intersect(Rectangle a, Rectangle b) {
  DoRectangleCorrection(a);
  DoRectangleCorrection(b);
  return Intersection(a, b);
}

const PropertyTable<TavIpRegion>& TavIpRegion::Properties() {
  using Self = TavIpRegion;
  static const PropertyTable<Self> table(
      XmlLayout::kByName, {TAVIP_PROPERTY(X), TAVIP_PROPERTY(Y), TAVIP_PROPERTY(Width),
                           TAVIP_PROPERTY(Height), TAVIP_PROPERTY(RegionType)});
  return table;
}

}  // namespace Tavrenna::TavIp
