#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

// The class has to name itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {

// What the skew is measured on: characters only, or ruled lines too.
enum class BinaryDeskewMode { Text = 16, Graphic = 32 };
// The way in which those lines are expected to run.
enum class BinaryDeskewDirection { Vertical = 1, Horizontal = 2, Both = 3 };

class [[deprecated(
    "This filter is no longer supported. Use Deskew filter (color version) "
    "instead.")]] BinaryDeskew;

// Straightens a bitonal page, which grows so as to lose nothing. No regions. Angles are in tenths
// of a degree, and positive for a page that lies turned clockwise.
//
// Results: "Horizontal Angle" and "Vertical Angle" (std::int16_t), the skew of the page's columns
// and of its rows.
class BinaryDeskew final : public BitonalFilter<BinaryDeskew> {
 public:
  static constexpr std::string_view ClassName = "BinaryDeskew";

  BinaryDeskew() : BitonalFilter(Regions::kNone) {}

  // Text and Horizontal by default.
  BinaryDeskewMode GetMode() const { return Locked(m_Mode); }
  void SetMode(BinaryDeskewMode value);
  BinaryDeskewDirection GetDirection() const { return Locked(m_Direction); }
  void SetDirection(BinaryDeskewDirection value);

  // 0 to 449. A skew up to MinAngle (15) is left, and none is looked for beyond MaxAngle (250).
  // Unless MaxAngle is the larger, nothing is measured and the page passes unchanged.
  int GetMinAngle() const { return Locked(m_MinAngle); }
  void SetMinAngle(int value);
  int GetMaxAngle() const { return Locked(m_MaxAngle); }
  void SetMaxAngle(int value);

  // 1 to 100, 20 by default: 15 characters from the top of the page are measured for each percent.
  int GetAreaPercent() const { return Locked(m_AreaPercent); }
  void SetAreaPercent(int value);

  // Corrects only the lines of Direction, by a shear. With Both and Graphic mode, rows and columns
  // can get different angles. Off by default.
  bool GetRemoveShear() const { return Locked(m_RemoveShear); }
  void SetRemoveShear(bool value) { SetLocked(m_RemoveShear, value); }

  // -449 to 449. Unless it is 0, the default, this skew is removed and nothing is measured.
  double GetFixedAngle() const { return Locked(m_FixedAngle); }
  void SetFixedAngle(double value);

  // Of the uncovered corners. Any colour but black gives white, the default.
  Color GetFillColor() const { return Locked(m_FillColor); }
  void SetFillColor(Color value) { SetLocked(m_FillColor, value); }

  static const PropertyTable<BinaryDeskew>& Properties();

 private:
  FilterOutput Run(OstremImage& image, TavIpResult& result, bool allowModify) override;

  BinaryDeskewMode m_Mode = BinaryDeskewMode::Text;
  BinaryDeskewDirection m_Direction = BinaryDeskewDirection::Horizontal;
  int m_MinAngle = 15;
  int m_MaxAngle = 250;
  int m_AreaPercent = 20;
  bool m_RemoveShear = false;
  double m_FixedAngle = 0;
  Color m_FillColor = Color::White;
};

}  // namespace Tavrenna::TavIp

#pragma GCC diagnostic pop
