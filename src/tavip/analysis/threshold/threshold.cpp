/*
 * Makes a page bitonal or grey, depending on the Output setting. Grey output goes to CThreshold
 * and uses none of the other settings, while bitonal output is a clone made by an image
 * transformer loaded with them. The setters keep the percentages within range, so Run converts
 * them without checking again.
 */
#include <tavip/analysis/threshold/conversion.h>
#include <tavip/analysis/threshold/threshold.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/value_checks.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {

using namespace TavImaging;

TAVIP_ENUM_NAMES(ThresholdOutput, Binary, Grayscale)
TAVIP_ENUM_NAMES(Threshold::ThresholdQuality, Fast, Good)
TAVIP_FLAG_NAMES(Threshold::ThresholdFeatures, None, Text, Barcode, Image)

void Threshold::SetQuality(ThresholdQuality value) {
  SetLocked(m_Quality, Defined(value));
}

void Threshold::SetMode(ThresholdMode value) {
  SetLocked(m_Mode, Defined(value));
}

void Threshold::SetOutput(ThresholdOutput value) {
  SetLocked(m_Output, Defined(value));
}

void Threshold::SetBrightness(int value) {
  SetLocked(m_Brightness, InRange(value, 0, 100));
}

void Threshold::SetContrast(int value) {
  SetLocked(m_Contrast, InRange(value, 0, 100));
}

const PropertyTable<Threshold>& Threshold::Properties() {
  using Self = Threshold;
  static const PropertyTable<Self> table(
      XmlLayout::kByName,
      {TAVIP_PROPERTY(Quality), TAVIP_PROPERTY(Features), TAVIP_PROPERTY(Mode),
       TAVIP_PROPERTY(Algorithm), TAVIP_PROPERTY(Output), TAVIP_PROPERTY(Brightness),
       TAVIP_PROPERTY(Contrast), TAVIP_PROPERTY(Dither)});
  return table;
}

ColorFormat Threshold::GetPreferredColorFormat(ColorFormat format) const {
  // Pages of one bit per sample stay bitonal; the others are asked for as RGB, including grey
  // ones.
  return format.BitsPerSample == 1 ? ColorFormat::BlackWhite0 : ColorFormat::Rgb;
}

FilterOutput Threshold::Run(TavmImage& image, TavIpResult&, bool) {
  // Tested first, so that grey output does not depend on the algorithm and a None there cannot
  // suppress it.
  if (m_Output == ThresholdOutput::Grayscale) {
    return TavmImageFromPage(TavIpLib::CThreshold::Grayscale(image.GetTavmPageHandle()));
  }
  // Both counts matter, as a page with one bit per sample may still have several samples per
  // pixel.
  if (image.GetBitsPerSample() == 1 && image.GetSamplesPerPixel() == 1) return nullptr;
  if (m_Algorithm == ThresholdAlgorithm::None) return nullptr;

  TavImageTransformer transformer;
  transformer.SetBrightness(BrightnessContrast::FromPercent(m_Brightness));
  transformer.SetContrast(BrightnessContrast::FromPercent(m_Contrast));
  transformer.SetDither(m_Dither);
  transformer.SetThreshold({m_Algorithm, m_Mode});
  // The clone carries the result and the input is left alone, so the permission to modify it goes
  // unused.
  return image.Clone(transformer);
}

}  // namespace Tavrenna::TavIp
