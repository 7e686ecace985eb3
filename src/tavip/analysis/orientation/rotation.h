#pragma once

#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

enum class RotationMode {
  None = 0,
  Clockwise = 1,
  CounterClockwise = 2,
  Rotate180 = 3,
  AutoDetect = 4,  // The turn that brings the page's text upright.
};

// What detection may take for granted about the lines of text.
enum class RotationAutoDetect {
  None = 0,
  PortraitOnly = 1,   // They run across the page, which needs a half turn or none.
  LandscapeOnly = 2,  // They run down the page, which needs a quarter turn.
};

// Turns a page by a quarter or a half turn. Detection goes by the shape of Latin letters: a page
// with too few characters is not turned and gets scores of 0, and one that is nearly all figures
// may come out upside down. No regions.
//
// Results:
//   "ScorePortLand"   int  after a detection: 0 to 100, the confidence in the lines' direction
//   "Score180Degree"  int  after a detection: 0 to 100, the confidence in which way up they are
//   "RotationResult"  int  the RotationMode that was applied, never AutoDetect
class Rotation final : public RegisteredFilter<Rotation> {
 public:
  static constexpr std::string_view ClassName = "Rotation";

  Rotation() : RegisteredFilter(Regions::kNone) {}

  RotationMode GetMode() const { return Locked(m_Mode); }
  void SetMode(RotationMode value);
  RotationAutoDetect GetAutoDetect() const { return Locked(m_AutoDetect); }
  void SetAutoDetect(RotationAutoDetect value);
  // Swaps left and right after the turn.
  bool GetMirror() const { return Locked(m_Mirror); }
  void SetMirror(bool value) { SetLocked(m_Mirror, value); }

  static const PropertyTable<Rotation>& Properties();

 private:
  bool CanProcessColorFormat(ColorFormat format) const override;
  ColorFormat GetPreferredColorFormat(ColorFormat format) const override;
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  RotationMode DetectTurn(const TavmImage& image, TavIpResult& result) const;

  RotationMode m_Mode = RotationMode::AutoDetect;
  RotationAutoDetect m_AutoDetect = RotationAutoDetect::None;
  bool m_Mirror = false;
};

}  // namespace Tavrenna::TavIp
