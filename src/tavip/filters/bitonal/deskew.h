#pragma once

#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

enum class DeskewMode { DetectAndDeskew = 1, FixedAngle = 2, DetectOnly = 3 };
// The way in which the lines of the page are expected to run.
enum class DeskewDirection { Vertical = 1, Horizontal = 2, Both = 3 };
// What the skew is measured on: characters only, or ruled lines too.
enum class DeskewFeatures { Text = 1, Image = 4 };
// How a grey or colour page is made bitonal for measuring: at a fixed level, or by a Threshold.
enum class DeskewQuality { Fast = 1, Good = 2 };

// Straightens a bitonal, grey or colour page, which grows so as to lose nothing. A page that is
// straight, or shows no lines, passes unchanged. No regions. Angles are in degrees.
//
// Result, except in FixedAngle mode: "SkewAngle" (double), positive when the page came turned
// clockwise.
class Deskew final : public RegisteredFilter<Deskew> {
 public:
  static constexpr std::string_view ClassName = "Deskew";

  Deskew() : RegisteredFilter(Regions::kNone) {}

  // DetectAndDeskew, Horizontal, Text and Fast by default.
  DeskewMode GetMode() const { return Locked(m_Mode); }
  void SetMode(DeskewMode value);
  DeskewDirection GetDirection() const { return Locked(m_Direction); }
  void SetDirection(DeskewDirection value);
  DeskewFeatures GetFeatures() const { return Locked(m_Features); }
  void SetFeatures(DeskewFeatures value) { SetLocked(m_Features, value); }
  DeskewQuality GetQuality() const { return Locked(m_Quality); }
  void SetQuality(DeskewQuality value);

  // 1 to 100, 80 by default: 15 characters from the top of the page are measured for each percent.
  int GetAreaPercent() const { return Locked(m_AreaPercent); }
  void SetAreaPercent(int value);

  // 0 to 45, 0 by default: a skew up to this is reported but left.
  int GetMinAngle() const { return Locked(m_MinAngle); }
  void SetMinAngle(int value);
  // 1 to 45, 25 by default: how far either way the skew is looked for.
  int GetMaxAngle() const { return Locked(m_MaxAngle); }
  void SetMaxAngle(int value);

  // -360 to 360, 0 by default: how far FixedAngle mode turns the page clockwise.
  double GetFixedAngle() const { return Locked(m_FixedAngle); }
  void SetFixedAngle(double value);

  // Of the uncovered corners; white by default. Where the skew of a bitonal page is measured, any
  // colour but black gives white.
  Color GetFillColor() const { return Locked(m_FillColor); }
  void SetFillColor(Color value) { SetLocked(m_FillColor, value); }

  // On a bitonal page: corrects only the lines of Direction, by a shear. With Both and Image
  // features, rows and columns can get different angles. Off by default.
  bool GetRemoveShear() const { return Locked(m_RemoveShear); }
  void SetRemoveShear(bool value) { SetLocked(m_RemoveShear, value); }

  static const PropertyTable<Deskew>& Properties();

 private:
  bool CanProcessColorFormat(ColorFormat format) const override;
  ColorFormat GetPreferredColorFormat(ColorFormat format) const override;
  FilterOutput RunFilter(TavIpImage& image, TavIpResult& result) override;

  DeskewMode m_Mode = DeskewMode::DetectAndDeskew;
  DeskewDirection m_Direction = DeskewDirection::Horizontal;
  DeskewFeatures m_Features = DeskewFeatures::Text;
  DeskewQuality m_Quality = DeskewQuality::Fast;
  int m_AreaPercent = 80;
  int m_MinAngle = 0;
  int m_MaxAngle = 25;
  double m_FixedAngle = 0;
  Color m_FillColor = Color::White;
  bool m_RemoveShear = false;
};

}  // namespace Tavrenna::TavIp
