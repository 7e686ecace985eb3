/*
 * Removes punch holes by passing the kit two records: how deep to search from each edge, and which
 * diameters count as a hole. The setters check each value alone, so the two sizes can be set in
 * either order. Sizes stay distances until RunKit, where the resolution of the page at hand turns
 * them into pixels.
 */
#include <tavip/filters/bitonal/binary_hole_removal.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/value_checks.h>
#include <tavip/kit/api/cleanup.h>

namespace Tavrenna::TavIp {

using namespace Ostrem;

void BinaryHoleRemoval::SetTop(double value) {
  SetLocked(m_Top, InRange(value, 0, 1));
}

void BinaryHoleRemoval::SetBottom(double value) {
  SetLocked(m_Bottom, InRange(value, 0, 1));
}

void BinaryHoleRemoval::SetLeft(double value) {
  SetLocked(m_Left, InRange(value, 0, 1));
}

void BinaryHoleRemoval::SetRight(double value) {
  SetLocked(m_Right, InRange(value, 0, 1));
}

void BinaryHoleRemoval::SetMinHoleSize(TavIpDistance value) {
  SetLocked(m_MinHoleSize, NotNegative(value));
}

void BinaryHoleRemoval::SetMaxHoleSize(TavIpDistance value) {
  SetLocked(m_MaxHoleSize, NotNegative(value));
}

const PropertyTable<BinaryHoleRemoval>& BinaryHoleRemoval::Properties() {
  using Self = BinaryHoleRemoval;
  static const PropertyTable<Self> table(
      XmlLayout::kByName,
      {TAVIP_PROPERTY(Top), TAVIP_PROPERTY(Bottom), TAVIP_PROPERTY(Left), TAVIP_PROPERTY(Right),
       TAVIP_PROPERTY(MinHoleSize), TAVIP_PROPERTY(MaxHoleSize)});
  return table;
}

int BinaryHoleRemoval::RunKit(const OstremImage& image, int pageHandle) const {
  const tag_EDGES zones{.Left = m_Left, .Right = m_Right, .Top = m_Top, .Bottom = m_Bottom};
  // A diameter is a single number, so the horizontal resolution serves for both limits: at 300
  // dpi, 4 mm is about 47 pixels and 9 mm about 106.
  const tag_HOLES sizes{.maxSize = m_MaxHoleSize.ToPixels(image.GetXResolution()),
                        .minSize = m_MinHoleSize.ToPixels(image.GetXResolution())};
  return ZRM_RemovePunchHolesEx(pageHandle, &zones, &sizes, nullptr);
}

}  // namespace Tavrenna::TavIp
