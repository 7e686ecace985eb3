/*
 * Removes or redraws lines by giving the kit one record of limits for each direction, together
 * with a mode. Settings are kept as distances and become pixels in RunKit, so the same settings
 * suit pages of different resolutions. Mode is translated by KitModeOf, and a direction that is
 * switched off is passed as null.
 */
#include <tavip/filters/bitonal/binary_line_removal.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/value_checks.h>
#include <tavip/kit/api/cleanup.h>

namespace Tavrenna::TavIp {

using namespace Ostrem;

TAVIP_ENUM_NAMES(BinaryLineRemovalMode, RemoveLines, ReconstructLines, ReconstructForms)

namespace {

// Tests only the two redrawing modes; whatever is left falls through to erasing, which needs a
// second flag to have the crossing strokes repaired.
int KitModeOf(BinaryLineRemovalMode mode) {
  if (mode == BinaryLineRemovalMode::ReconstructLines) return kLinesRedraw;
  if (mode == BinaryLineRemovalMode::ReconstructForms) return kLinesRebuildForm;
  return kLinesErase | kLinesRepairStrokes;
}

// `resolution` is that along the lines.
tag_LINES LineRecord(const TavIpDistance& minLength, const TavIpDistance& maxGap, int curvature,
                     bool straight, Rational resolution) {
  // At 200 dpi, a minimum length of 1/2 inch becomes 100 pixels and a gap of 1/100 inch becomes 2.
  // Curvature is already in tenths of a pixel, so it is not scaled by the resolution.
  return {.MinLength = ToCoordinate(minLength.ToPixels(resolution)),
          .MaxGap = ToCoordinate(maxGap.ToPixels(resolution)),
          .Curvature = ToCoordinate(curvature),
          .MaxAngle = -1,
          .StraightLine = straight};
}

}  // namespace

void BinaryLineRemoval::SetHorzMinLength(TavIpDistance value) {
  SetLocked(m_HorzMinLength, Positive(value, "The minimum length of horizontal lines"));
}

void BinaryLineRemoval::SetVertMinLength(TavIpDistance value) {
  SetLocked(m_VertMinLength, Positive(value, "The minimum length of vertical lines"));
}

void BinaryLineRemoval::SetHorzMaxGap(TavIpDistance value) {
  SetLocked(m_HorzMaxGap, NotNegative(value));
}

void BinaryLineRemoval::SetVertMaxGap(TavIpDistance value) {
  SetLocked(m_VertMaxGap, NotNegative(value));
}

void BinaryLineRemoval::SetHorzCurvature(int value) {
  SetLocked(m_HorzCurvature, InRange(value, 0, 100));
}

void BinaryLineRemoval::SetVertCurvature(int value) {
  SetLocked(m_VertCurvature, InRange(value, 0, 100));
}

const PropertyTable<BinaryLineRemoval>& BinaryLineRemoval::Properties() {
  using Self = BinaryLineRemoval;
  static const PropertyTable<Self> table(
      XmlLayout::kByName,
      {TAVIP_PROPERTY(Mode), TAVIP_PROPERTY(HorzEnable), TAVIP_PROPERTY(VertEnable),
       TAVIP_PROPERTY(HorzStraightLine), TAVIP_PROPERTY(VertStraightLine),
       TAVIP_PROPERTY(HorzMinLength), TAVIP_PROPERTY(VertMinLength), TAVIP_PROPERTY(HorzMaxGap),
       TAVIP_PROPERTY(VertMaxGap), TAVIP_PROPERTY(HorzCurvature), TAVIP_PROPERTY(VertCurvature)});
  return table;
}

int BinaryLineRemoval::RunKit(const OstremImage& image, int pageHandle) const {
  // Horizontal lines run along x and vertical ones along y, so each record takes the resolution of
  // its own axis; swapping them would give wrong lengths on a page whose two resolutions differ.
  const tag_LINES horizontal = LineRecord(m_HorzMinLength, m_HorzMaxGap, m_HorzCurvature,
                                          m_HorzStraightLine, image.GetXResolution());
  const tag_LINES vertical = LineRecord(m_VertMinLength, m_VertMaxGap, m_VertCurvature,
                                        m_VertStraightLine, image.GetYResolution());
  // Both records are locals that outlive the call, so their addresses can be passed directly.
  return ZRM_CorrectLines(pageHandle, KitModeOf(m_Mode), m_HorzEnable ? &horizontal : nullptr,
                          m_VertEnable ? &vertical : nullptr);
}

}  // namespace Tavrenna::TavIp
