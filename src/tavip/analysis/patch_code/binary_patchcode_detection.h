#pragma once

#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

// The way in which the bars of a patch code run.
enum class Direction { Both = 0, Horizontal = 1, Vertical = 2 };

// Nothing is checked.
class PatchcodeSettings {
 public:
  // The narrowest and the widest bar or gap. If either is 0 pixels, both have their defaults.
  TavIpDistance GetMinBarWidth() const { return m_MinBarWidth; }
  void SetMinBarWidth(TavIpDistance value) { m_MinBarWidth = value; }
  TavIpDistance GetMaxBarWidth() const { return m_MaxBarWidth; }
  void SetMaxBarWidth(TavIpDistance value) { m_MaxBarWidth = value; }

  Direction GetDetectDirection() const { return m_DetectDirection; }
  void SetDetectDirection(Direction value) { m_DetectDirection = value; }

  // The old algorithm puts up with more specks and longer breaks in the bars, and passes over codes
  // other than T, 2 and 3.
  bool GetUseOldAlgorithm() const { return m_UseOldAlgorithm; }
  void SetUseOldAlgorithm(bool value) { m_UseOldAlgorithm = value; }

  static const PropertyTable<PatchcodeSettings>& Properties();

  bool operator==(const PatchcodeSettings&) const = default;

 private:
  TavIpDistance m_MinBarWidth{0.06, TavIpDistanceUnit::Inches};
  TavIpDistance m_MaxBarWidth{0.3, TavIpDistanceUnit::Inches};
  Direction m_DetectDirection = Direction::Both;
  bool m_UseOldAlgorithm = false;
};

// Looks for the patch code of a separator sheet, and never changes the page. The bars must be at
// least an inch long. A code other than T, 2 and 3, or a page that cannot be read, throws
// TavException. A region of interest limits the search, unless it misses the page.
//
// Results:
//   "Patchcode"                   std::string     "None", "T", "2" or "3"
//   "PatchcodeType"               TavBarcodeType  None, PatchT, Patch2 or Patch3
//   "PatchcodeX", "PatchcodeY"    int             the rectangle around the first inch of the bars,
//   "PatchcodeDX", "PatchcodeDY"  int             in pixels; all 0 without a code
class BinaryPatchcodeDetection final : public RegisteredFilter<BinaryPatchcodeDetection> {
 public:
  static constexpr std::string_view ClassName = "BinaryPatchcodeDetection";

  BinaryPatchcodeDetection() : RegisteredFilter(Regions::kOnlyOfInterest) {}

  PatchcodeSettings GetSettings() const { return Locked(m_Settings); }
  void SetSettings(PatchcodeSettings value) { SetLocked(m_Settings, value); }

  static const PropertyTable<BinaryPatchcodeDetection>& Properties();

 private:
  bool CanProcessColorFormat(ColorFormat format) const override {
    return format == ColorFormat::BlackWhite0;
  }
  ColorFormat GetPreferredColorFormat(ColorFormat) const override {
    return ColorFormat::BlackWhite0;
  }
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  PatchcodeSettings m_Settings;
};

}  // namespace Tavrenna::TavIp
