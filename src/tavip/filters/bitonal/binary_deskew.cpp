/*
 * Straightens a page by a fixed angle or by one that the kit measures, and reports the angles in
 * both cases. The setters check each value before storing it, and Run picks the path from what is
 * stored: a FixedAngle other than 0 wins over measuring.
 */
#include <tavip/filters/bitonal/binary_deskew.h>
#include <tavip/filters/bitonal/skew_settings.h>
#include <tavip/framework/value_checks.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {
namespace {

// In tenths of a degree, so 44.9 degrees; SetFixedAngle takes it as the bound on both sides.
constexpr int kLargestAngle = 449;

}  // namespace

TAVIP_ENUM_NAMES(BinaryDeskewMode, Text, Graphic)
TAVIP_ENUM_NAMES(BinaryDeskewDirection, Vertical, Horizontal, Both)

void BinaryDeskew::SetMode(BinaryDeskewMode value) {
  SetLocked(m_Mode, Defined(value));
}

void BinaryDeskew::SetDirection(BinaryDeskewDirection value) {
  SetLocked(m_Direction, Defined(value));
}

void BinaryDeskew::SetMinAngle(int value) {
  SetLocked(m_MinAngle, InRange(value, 0, kLargestAngle));
}

// Not compared with MinAngle: a minimum of 20 with a maximum of 10 is accepted, and Run then
// returns null without calling the kit.
void BinaryDeskew::SetMaxAngle(int value) {
  SetLocked(m_MaxAngle, InRange(value, 0, kLargestAngle));
}

void BinaryDeskew::SetAreaPercent(int value) {
  SetLocked(m_AreaPercent, InRange(value, 1, 100));
}

void BinaryDeskew::SetFixedAngle(double value) {
  SetLocked(m_FixedAngle, InRange(value, -kLargestAngle, kLargestAngle));
}

const PropertyTable<BinaryDeskew>& BinaryDeskew::Properties() {
  using Self = BinaryDeskew;
  static const PropertyTable<Self> table(
      XmlLayout::kInOrder,
      {TAVIP_PROPERTY(FillColor), TAVIP_PROPERTY(FixedAngle), TAVIP_PROPERTY(RemoveShear),
       TAVIP_PROPERTY(AreaPercent), TAVIP_PROPERTY(MaxAngle), TAVIP_PROPERTY(MinAngle),
       TAVIP_PROPERTY(Direction), TAVIP_PROPERTY(Mode)});
  return table;
}

FilterOutput BinaryDeskew::Run(OstremImage& image, TavIpResult& result, bool) {
  const int page = image.GetOstremPageHandle();
  Ostrem::tag_SKEW skew{.fill = SkewFill(m_FillColor)};
  FilterOutput straight = nullptr;
  if (m_FixedAngle != 0) {
    // The cast drops the fraction, so 12.7 goes to the kit as 12, which is 1.2 degrees.
    skew.rowAngle = skew.columnAngle = static_cast<std::int16_t>(m_FixedAngle);
    straight = TakeKitImage(Ostrem::ZRM_SetImageSkew(page, &skew));
  } else if (m_MaxAngle > m_MinAngle) {
    const Ostrem::tag_SKEWMEAS params{
        .flags = SkewFlags(m_Mode == BinaryDeskewMode::Graphic, m_Direction, m_RemoveShear),
        .maxAngle = static_cast<std::int16_t>(m_MaxAngle),
        .areaPercent = static_cast<std::int16_t>(m_AreaPercent),
        .minAngle = static_cast<std::int16_t>(m_MinAngle),
        .fill = skew.fill};
    straight = TakeKitImage(Ostrem::ZRM_DeskewImageEx(page, &params, &skew));
  }
  // The names cross over: the horizontal angle is that of the columns, the vertical one that of
  // the rows.
  result.Add("Horizontal Angle", skew.columnAngle);
  result.Add("Vertical Angle", skew.rowAngle);
  return straight;
}

}  // namespace Tavrenna::TavIp
