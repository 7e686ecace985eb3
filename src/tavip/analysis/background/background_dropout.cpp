/*
 * Checks and stores the filter's settings and hands each run to a new CBackgrDropoutImpl, which
 * first measures the paper and then recolours it.
 */
#include <tavip/analysis/background/backgr_dropout_impl.h>
#include <tavip/analysis/background/background_dropout.h>
#include <tavip/analysis/common/width_limit.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/value_checks.h>

namespace Tavrenna::TavIp {

using TavIpLib::CBackgrDropoutImpl;

TAVIP_ENUM_NAMES(BackgroundDropout::BackgroundDropoutConversionMode, Smooth, Dropout)

void BackgroundDropout::SetConversionMode(BackgroundDropoutConversionMode value) {
  SetLocked(m_ConversionMode, Defined(value));
}

void BackgroundDropout::SetSensitivity(int value) {
  constexpr int kMax = CBackgrDropoutImpl::kMaxSensitivity;
  SetLocked(m_Sensitivity, InRange(value, -kMax, kMax));
}

const PropertyTable<BackgroundDropout>& BackgroundDropout::Properties() {
  using Self = BackgroundDropout;
  static const PropertyTable<Self> table(
      XmlLayout::kInOrder, {TAVIP_PROPERTY(Sensitivity), TAVIP_PROPERTY(NewBackgroundColor),
                            TAVIP_PROPERTY(ConversionMode)});
  return table;
}

// ConvertPage works with the ranges that DetectBackground leaves in the object, so the order is
// fixed. The returned bool is not used, so white paper is converted too.
FilterOutput BackgroundDropout::Run(TavmImage& image, TavIpResult&, bool) {
  RefuseTooWidePage(*this, image);
  const TavmPageStruct* const page = image.GetTavmPageHandle();
  CBackgrDropoutImpl dropout(m_Sensitivity, PackColor(m_NewBackgroundColor));
  dropout.DetectBackground(page);
  // The cast needs equal numbers in both enums: Smooth and kSmooth are 1, Dropout and kDropout are
  // 2.
  return TavmImageFromPage(
      dropout.ConvertPage(page, static_cast<CBackgrDropoutImpl::Mode>(m_ConversionMode)));
}

}  // namespace Tavrenna::TavIp
