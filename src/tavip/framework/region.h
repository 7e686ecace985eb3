#pragma once

#include <tavip/framework/distance.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna::TavIp {

template <typename Owner>
class PropertyTable;

enum class TavIpRegionType {
  RegionOfInterest = 0,  // The only area that the filter works on.
  ExcludeRegion = 1,     // An area that the filter leaves as it is.
};

// A rectangle on a page, measured from its top left corner. Filters share it by std::shared_ptr;
// it has no lock, so change it only while none of them runs.
class TavIpRegion {
 public:
  TavIpRegion() = default;
  TavIpRegion(TavIpDistance x, TavIpDistance y, TavIpDistance width, TavIpDistance height,
              TavIpRegionType type = TavIpRegionType::RegionOfInterest);
  explicit TavIpRegion(const Rectangle& pixels,
                       TavIpRegionType type = TavIpRegionType::RegionOfInterest);
  TavIpRegion(const TavIpRegion&) = default;
  TavIpRegion& operator=(const TavIpRegion&) = default;
  virtual ~TavIpRegion() = default;

  TavIpDistance GetX() const { return m_X; }
  void SetX(TavIpDistance value) { m_X = value; }
  TavIpDistance GetY() const { return m_Y; }
  void SetY(TavIpDistance value) { m_Y = value; }
  TavIpDistance GetWidth() const { return m_Width; }
  void SetWidth(TavIpDistance value) { m_Width = value; }
  TavIpDistance GetHeight() const { return m_Height; }
  void SetHeight(TavIpDistance value) { m_Height = value; }
  virtual TavIpRegionType GetRegionType() const { return m_RegionType; }
  virtual void SetRegionType(TavIpRegionType value) { m_RegionType = value; }

  // The region in pixels of a page with these resolutions; neither corrected nor clipped.
  Rectangle GetRectangle(Rational xRes, Rational yRes) const;

  // Turns a negative width or height into the same span with a positive one.
  static void DoRectangleCorrection(Rectangle& rectangle);
  // What both corrected rectangles cover; Rectangle::Empty when that is nothing.
  static Rectangle Intersect(Rectangle a, Rectangle b);

  static const PropertyTable<TavIpRegion>& Properties();

 private:
  TavIpDistance m_X;
  TavIpDistance m_Y;
  TavIpDistance m_Width;
  TavIpDistance m_Height;
  TavIpRegionType m_RegionType = TavIpRegionType::RegionOfInterest;
};

}  // namespace Tavrenna::TavIp
