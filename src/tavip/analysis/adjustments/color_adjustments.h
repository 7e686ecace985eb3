#pragma once

#include <tavip/analysis/adjustments/polynomial.h>
#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

enum class AdjustmentAlgorithm {
  Linear = 0,     // Stretches the tones between two limits over the whole range.
  Nonlinear = 1,  // Equalises the histogram.
};

enum class AlgorithmApplyMode {
  ByChannel = 0,     // Each channel by itself, which also removes a colour cast.
  ByLuminosity = 1,  // All channels alike.
};

// How the limits of a linear stretch are found.
enum class LinearAlgorithmMode {
  CutoffFraction = 0,  // They leave out only the tones that hardly occur.
  Percentiles = 1,     // They leave out the darkest and the lightest twentieth of the page.
};

enum class PolynomialPreset { Same = 0, Invert = 1, Lighten = 2, Darken = 3, Contrast = 4 };

enum class ChannelType { Rgb = 0, Red = 1, Green = 2, Blue = 3 };

// Corrects the tones of a colour or grey page, automatically or by curves. The result is an RGB
// page; a bitonal page passes unchanged. A page wider than 26666 pixels fails with
// TavFilterException, and anything else with TavException. No regions and no results.
class ColorAdjustments final : public RegisteredFilter<ColorAdjustments> {
 public:
  static constexpr std::string_view ClassName = "ColorAdjustments";

  ColorAdjustments();

  // Whether the next three settings apply, or else the curves.
  bool GetAutoMode() const { return Locked(m_AutoMode); }
  void SetAutoMode(bool value) { SetLocked(m_AutoMode, value); }

  AdjustmentAlgorithm GetAlgorithm() const { return Locked(m_Algorithm); }
  void SetAlgorithm(AdjustmentAlgorithm value);
  AlgorithmApplyMode GetApplyMode() const { return Locked(m_ApplyMode); }
  void SetApplyMode(AlgorithmApplyMode value);
  LinearAlgorithmMode GetLinearMode() const { return Locked(m_LinearMode); }
  void SetLinearMode(LinearAlgorithmMode value);

  // There is either one curve for all channels or one for each: setting a curve of one kind makes
  // those of the other kind unity. None may be null. A clone shares them.
  std::shared_ptr<Polynomial> GetPolynomialRgb() const { return Locked(m_PolynomialRgb); }
  void SetPolynomialRgb(std::shared_ptr<Polynomial> value);
  std::shared_ptr<Polynomial> GetPolynomialR() const { return Locked(m_PolynomialR); }
  void SetPolynomialR(std::shared_ptr<Polynomial> value);
  std::shared_ptr<Polynomial> GetPolynomialG() const { return Locked(m_PolynomialG); }
  void SetPolynomialG(std::shared_ptr<Polynomial> value);
  std::shared_ptr<Polynomial> GetPolynomialB() const { return Locked(m_PolynomialB); }
  void SetPolynomialB(std::shared_ptr<Polynomial> value);
  // Sets one of those four. An unknown channel changes nothing.
  void SetPreset(PolynomialPreset preset, ChannelType channel);

  static const PropertyTable<ColorAdjustments>& Properties();

 private:
  ColorFormat GetPreferredColorFormat(ColorFormat) const override { return ColorFormat::Rgb; }
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  void SetChannelCurve(std::shared_ptr<Polynomial>& curve, std::shared_ptr<Polynomial> value);
  FilterOutput AdjustAutomatically(const TavmImage& image) const;
  FilterOutput ApplyCurves(const TavmImage& image) const;

  bool m_AutoMode = true;
  AdjustmentAlgorithm m_Algorithm = AdjustmentAlgorithm::Linear;
  AlgorithmApplyMode m_ApplyMode = AlgorithmApplyMode::ByLuminosity;
  LinearAlgorithmMode m_LinearMode = LinearAlgorithmMode::Percentiles;
  std::shared_ptr<Polynomial> m_PolynomialRgb;
  std::shared_ptr<Polynomial> m_PolynomialR;
  std::shared_ptr<Polynomial> m_PolynomialG;
  std::shared_ptr<Polynomial> m_PolynomialB;
};

}  // namespace Tavrenna::TavIp
