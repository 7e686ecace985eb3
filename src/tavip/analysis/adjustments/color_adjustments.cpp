/*
 * Corrects a page's tones either automatically, through CAutoAdjustments, or by polynomial curves,
 * through CCurves; the auto mode decides which. Settings are changed under the filter's lock, and
 * the curve setters also keep the rule that the curve for all channels and the separate ones are
 * not in force together. Profiles are written and read through the property table, whose order
 * matters because the curves share one element name. Run sorts out pages it does not handle, then
 * hands the page to one of the two engines and turns their exceptions into the framework's own.
 */
#include <tavip/analysis/adjustments/auto_adjustments.h>
#include <tavip/analysis/adjustments/color_adjustments.h>
#include <tavip/analysis/adjustments/curves.h>
#include <tavip/analysis/common/width_limit.h>
#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/value_checks.h>

namespace Tavrenna::TavIp {

using TavIpLib::CAutoAdjustments;
using TavIpLib::CCurves;

TAVIP_ENUM_NAMES(AdjustmentAlgorithm, Linear, Nonlinear)
TAVIP_ENUM_NAMES(AlgorithmApplyMode, ByChannel, ByLuminosity)
TAVIP_ENUM_NAMES(LinearAlgorithmMode, CutoffFraction, Percentiles)

namespace {

using Property = PropertyTable<ColorAdjustments>::Property;
using CurveGetter = std::shared_ptr<Polynomial> (ColorAdjustments::*)() const;
using CurveSetter = void (ColorAdjustments::*)(std::shared_ptr<Polynomial>);

// The four curves are told apart by their order alone.
constexpr std::string_view kCurveElement = "Polynomial";

// Profiles have this one boolean with a capital letter.
Property AutoModeProperty() {
  return {"AutoMode",
          [](const ColorAdjustments& filter, XmlElement& element) {
            element.Add("AutoMode", FormatBoolean(filter.GetAutoMode()));
          },
          [](const XmlElement& element, ColorAdjustments& filter) {
            filter.SetAutoMode(XmlValue<bool>(element));
          }};
}

// The curve for all channels is read first and leaves this one unity. Setting it to unity again
// would wipe that curve out.
Property ChannelCurveProperty(CurveGetter get, CurveSetter set) {
  // The accessors come in as member pointers, so one function serves the red, green and blue
  // entries.
  return {kCurveElement,
          [get](const ColorAdjustments& filter, XmlElement& element) {
            AddXmlValue(element, kCurveElement, (filter.*get)());
          },
          [set](const XmlElement& element, ColorAdjustments& filter) {
            const auto curve = XmlValue<std::shared_ptr<Polynomial>>(element);
            // Skipping unity loses nothing, since reading the curve for all channels has already
            // reset this one. A profile with a shared curve and three unities thus keeps the
            // shared curve, while one with a red curve sets red after a unity for all.
            if (!curve->IsUnity()) (filter.*set)(curve);
          }};
}

// Null for unity, which needs no curve.
std::unique_ptr<CCurves::Polynomial> ToCurve(const Polynomial& polynomial) {
  // The comparison is exact, so {0, 1, 0} still becomes a curve although it maps tones the same
  // way.
  if (polynomial.IsUnity()) return nullptr;
  return std::make_unique<CCurves::Polynomial>(polynomial.GetCoefficients());
}

}  // namespace

// The curve pointers start out null. Setting the shared curve also fills in the other three, so
// that Run and the property table can dereference them from here on.
ColorAdjustments::ColorAdjustments() : RegisteredFilter(Regions::kNone) {
  SetPreset(PolynomialPreset::Same, ChannelType::Rgb);
}

void ColorAdjustments::SetAlgorithm(AdjustmentAlgorithm value) {
  SetLocked(m_Algorithm, Defined(value));
}

void ColorAdjustments::SetApplyMode(AlgorithmApplyMode value) {
  SetLocked(m_ApplyMode, Defined(value));
}

void ColorAdjustments::SetLinearMode(LinearAlgorithmMode value) {
  // The check comes before the assignment, so a refused value leaves the old mode in place.
  if (!IsDefined(value)) throw ArgumentException("Incorrect LinearMode value");
  SetLocked(m_LinearMode, value);
}

void ColorAdjustments::SetPolynomialRgb(std::shared_ptr<Polynomial> value) {
  // The lock spans the new curve and the three resets, so that code taking the same lock cannot
  // see half of the change.
  const std::scoped_lock lock(GetSyncRoot());
  m_PolynomialRgb = NotNull(std::move(value));
  for (auto* curve : {&m_PolynomialR, &m_PolynomialG, &m_PolynomialB}) {
    *curve = Polynomial::UnityPolynomial();
  }
}

void ColorAdjustments::SetPolynomialR(std::shared_ptr<Polynomial> value) {
  SetChannelCurve(m_PolynomialR, std::move(value));
}

void ColorAdjustments::SetPolynomialG(std::shared_ptr<Polynomial> value) {
  SetChannelCurve(m_PolynomialG, std::move(value));
}

void ColorAdjustments::SetPolynomialB(std::shared_ptr<Polynomial> value) {
  SetChannelCurve(m_PolynomialB, std::move(value));
}

// `curve` is the member to replace. The other two channels keep their curves, but the shared one
// must become unity, or ApplyCurves would go on using it and ignore the new curve. Setting red
// after a shared curve therefore leaves green and blue unchanged in tone.
void ColorAdjustments::SetChannelCurve(std::shared_ptr<Polynomial>& curve,
                                       std::shared_ptr<Polynomial> value) {
  const std::scoped_lock lock(GetSyncRoot());
  curve = NotNull(std::move(value));
  m_PolynomialRgb = Polynomial::UnityPolynomial();
}

void ColorAdjustments::SetPreset(PolynomialPreset preset, ChannelType channel) {
  // The cast relies on both preset enums having the same numbers. An unknown preset yields a curve
  // without coefficients, which is stored here and fails when it is run.
  const auto curve = std::make_shared<Polynomial>(
      CCurves::GetPreset(static_cast<CCurves::Presets>(preset)).GetCoefficients());
  switch (channel) {
    case ChannelType::Rgb:
      return SetPolynomialRgb(curve);
    case ChannelType::Red:
      return SetPolynomialR(curve);
    case ChannelType::Green:
      return SetPolynomialG(curve);
    case ChannelType::Blue:
      return SetPolynomialB(curve);
  }
}

const PropertyTable<ColorAdjustments>& ColorAdjustments::Properties() {
  using Self = ColorAdjustments;
  // The curve for all channels has to stand before the three others: its setter resets them, so
  // reading it later would wipe them out. A new entry also changes the order in which profiles are
  // laid out.
  static const PropertyTable<Self> table(
      XmlLayout::kInOrder, {AutoModeProperty(),
                            TAVIP_PROPERTY(Algorithm),
                            {"AlgorithmApplyMode", &Self::GetApplyMode, &Self::SetApplyMode},
                            TAVIP_PROPERTY(LinearMode),
                            {kCurveElement, &Self::GetPolynomialRgb, &Self::SetPolynomialRgb},
                            ChannelCurveProperty(&Self::GetPolynomialR, &Self::SetPolynomialR),
                            ChannelCurveProperty(&Self::GetPolynomialG, &Self::SetPolynomialG),
                            ChannelCurveProperty(&Self::GetPolynomialB, &Self::SetPolynomialB)});
  return table;
}

FilterOutput ColorAdjustments::Run(TavmImage& image, TavIpResult&, bool) {
  // This comes before the width check, so a bitonal page passes however wide it is.
  if (image.GetColorFormat().ToPageFormat().IsBitonal()) return nullptr;
  // Standing outside the try block, this keeps its own exception type.
  RefuseTooWidePage(*this, image);
  try {
    return m_AutoMode ? AdjustAutomatically(image) : ApplyCurves(image);
  } catch (const TavIpLib::Exception& failure) {
    throw TavException(failure.what());
  }
}

FilterOutput ColorAdjustments::AdjustAutomatically(const TavmImage& image) const {
  // The casts rely on these enums matching those of CAutoAdjustments number for number. The linear
  // mode is passed along even for the nonlinear algorithm, which does not look at it.
  return TavmImageFromPage(CAutoAdjustments::Run(
      image.GetTavmPageHandle(), static_cast<CAutoAdjustments::Algorithm>(m_Algorithm),
      static_cast<CAutoAdjustments::ApplyMode>(m_ApplyMode),
      static_cast<CAutoAdjustments::StretchingAlgorithm>(m_LinearMode)));
}

FilterOutput ColorAdjustments::ApplyCurves(const TavmImage& image) const {
  const TavmPageStruct* const page = image.GetTavmPageHandle();
  // A shared curve other than unity wins. Otherwise the separate curves run, and if those are
  // unity too the result is still a new RGB page, with its tones unchanged.
  if (const auto curve = ToCurve(*m_PolynomialRgb)) {
    return TavmImageFromPage(CCurves::RunRGB(page, curve.get()));
  }
  // The temporary curves live until the whole statement ends, so the raw pointers stay valid
  // throughout the call.
  return TavmImageFromPage(CCurves::RunSeparate(page, ToCurve(*m_PolynomialR).get(),
                                                ToCurve(*m_PolynomialG).get(),
                                                ToCurve(*m_PolynomialB).get()));
}

}  // namespace Tavrenna::TavIp
