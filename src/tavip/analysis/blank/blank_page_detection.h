#pragma once

#include <memory>

#include <tavip/analysis/blank/blank_page_settings.h>
#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

enum class BlankPageDetectionMode {
  Preset = 0,          // Looks for print: clumps of inked rows, and many changes of colour.
  BlackAreaRatio = 1,  // Looks only at the share of black.
};

// What a page may show and still be blank.
enum class BlankPageDetectionPreset {
  PristineWhite = 0,
  DirtyWhite = 1,
  VeryDirtyWhite = 2,
  OneLineOK = 3,
  TwoLinesOK = 4,
};

// Tells whether a page is blank, and never changes it. A page whose margins leave nothing to look
// at is not blank. No regions.
//
// Results:
//   "Blank"                    bool
// and, with extended settings only, what was measured until the verdict was certain:
//   "Dirty lines"              int    rows with three or more specks
//   "Clumpls test passed"      bool
//   "Clumps number"            int
//   "Transitions test passed"  bool
//   "Transitions"              int
//   "Black area test passed"   bool
//   "Black area ratio"         float  0 to 1
class BlankPageDetection final : public RegisteredFilter<BlankPageDetection> {
 public:
  static constexpr std::string_view ClassName = "BlankPageDetection";

  BlankPageDetection() : RegisteredFilter(Regions::kNone) {}

  BlankPageDetectionMode GetMode() const { return Locked(m_Mode); }
  void SetMode(BlankPageDetectionMode value);
  BlankPageDetectionPreset GetPreset() const { return Locked(m_Preset); }
  void SetPreset(BlankPageDetectionPreset value);

  // What is not looked at along each edge; not negative.
  TavIpDistance GetMarginTop() const { return Locked(m_MarginTop); }
  void SetMarginTop(TavIpDistance value);
  TavIpDistance GetMarginBottom() const { return Locked(m_MarginBottom); }
  void SetMarginBottom(TavIpDistance value);
  TavIpDistance GetMarginLeft() const { return Locked(m_MarginLeft); }
  void SetMarginLeft(TavIpDistance value);
  TavIpDistance GetMarginRight() const { return Locked(m_MarginRight); }
  void SetMarginRight(TavIpDistance value);

  // 0 to 1: the share of black that a blank page may have in the mode of the same name.
  float GetBlackAreaRatio() const { return Locked(m_BlackAreaRatio); }
  void SetBlackAreaRatio(float value);

  // Unless null, these replace the preset. Clones share them.
  std::shared_ptr<BlankPageDetectionExtendedSettings> GetExtendedSettings() const {
    return Locked(m_ExtendedSettings);
  }
  void SetExtendedSettings(std::shared_ptr<BlankPageDetectionExtendedSettings> value) {
    SetLocked(m_ExtendedSettings, std::move(value));
  }

  // For pages that are not bitonal.
  ThresholdSettings GetThresholdSettings() const { return Locked(m_ThresholdSettings); }
  void SetThresholdSettings(ThresholdSettings value) { SetLocked(m_ThresholdSettings, value); }

  static const PropertyTable<BlankPageDetection>& Properties();

 private:
  ColorFormat GetPreferredColorFormat(ColorFormat) const override {
    return ColorFormat::BlackWhite0;
  }
  FilterOutput RunFilter(TavIpImage& image, TavIpResult& result) override;

  BlankPageDetectionMode m_Mode = BlankPageDetectionMode::Preset;
  BlankPageDetectionPreset m_Preset = BlankPageDetectionPreset::DirtyWhite;
  TavIpDistance m_MarginTop{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_MarginBottom{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_MarginLeft{0, TavIpDistanceUnit::Inches};
  TavIpDistance m_MarginRight{0, TavIpDistanceUnit::Inches};
  float m_BlackAreaRatio = 0.005f;
  std::shared_ptr<BlankPageDetectionExtendedSettings> m_ExtendedSettings;
  ThresholdSettings m_ThresholdSettings;
};

}  // namespace Tavrenna::TavIp
