#pragma once

#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

enum class ScalingMode {
  ScaleToSize = 0,           // The largest that fits PageWidth and PageHeight; same resolution.
  ScaleToResolution = 1,     // To PageResolution; the same size in inches.
  ScaleWithCoefficient = 2,  // Pixels and resolution times ScaleFactor.
  ResolutionAlignment = 3,   // The axis of the lower resolution is brought to the higher one.
  ChangeResolution = 4,      // The pixels stay, and only count as PageResolution.
};

// Rescales a page in any colour format. It fails when the result would be empty or too large to
// hold, and for an unknown mode. No regions and no results.
class ScalingFilter final : public RegisteredFilter<ScalingFilter> {
 public:
  static constexpr std::string_view ClassName = "ScalingFilter";

  ScalingFilter() : RegisteredFilter(Regions::kNone) {}

  ScalingMode GetMode() const { return Locked(m_Mode); }
  void SetMode(ScalingMode value) { SetLocked(m_Mode, value); }

  // These four must be above 0.
  TavIpDistance GetPageWidth() const { return Locked(m_PageWidth); }
  void SetPageWidth(TavIpDistance value);
  TavIpDistance GetPageHeight() const { return Locked(m_PageHeight); }
  void SetPageHeight(TavIpDistance value);
  float GetScaleFactor() const { return Locked(m_ScaleFactor); }
  void SetScaleFactor(float value);
  // In dots per inch.
  int GetPageResolution() const { return Locked(m_PageResolution); }
  void SetPageResolution(int value);

  // Averages and interpolates, where pixels would otherwise be dropped or repeated.
  bool GetSmoothing() const { return Locked(m_Smoothing); }
  void SetSmoothing(bool value) { SetLocked(m_Smoothing, value); }

  static const PropertyTable<ScalingFilter>& Properties();

 private:
  ColorFormat GetPreferredColorFormat(ColorFormat format) const override { return format; }
  FilterOutput RunFilter(TavIpImage& image, TavIpResult& result) override;

  ScalingMode m_Mode = ScalingMode::ScaleToSize;
  TavIpDistance m_PageWidth{"8 1/2\""};
  TavIpDistance m_PageHeight{"11\""};
  float m_ScaleFactor = 1;
  int m_PageResolution = 300;
  bool m_Smoothing = true;
};

}  // namespace Tavrenna::TavIp
