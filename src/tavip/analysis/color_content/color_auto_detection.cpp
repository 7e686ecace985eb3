/*
 * Measures how much colour an RGB page carries and makes the page bitonal when that is below the
 * threshold. Run gets the percentage from MeasureColor and the converted copy from ToBitonal,
 * which uses the stored thresholding settings. Grey pages go straight to ToBitonal, and bitonal
 * ones pass through. Features and Algorithm are two views of one setting, so their setters and the
 * XML reader have to keep them in step.
 */
#include <algorithm>

#include <tavip/analysis/color_content/color_auto_detection.h>
#include <tavip/analysis/color_content/color_content.h>
#include <tavip/framework/strings.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/value_checks.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {

using namespace TavImaging;

TAVIP_ENUM_NAMES(ColorAutoDetection::DetectTypes, Amount, Ratio)
TAVIP_ENUM_NAMES(ColorAutoDetection::ThresholdQuality, Fast, Good)
TAVIP_FLAG_NAMES(ColorAutoDetection::ThresholdFeatures, None, Text, Barcode, Image)

namespace {

constexpr int kMaxBitonalSide = 32767;

ThresholdAlgorithm AlgorithmFor(ColorAutoDetection::ThresholdFeatures features) {
  using enum ColorAutoDetection::ThresholdFeatures;
  // Tested first, since None lacks the Text bit and would otherwise end up as Image. Text wins
  // over the other flags: Text with Image, 1 + 4 = 5, gives Text, while Barcode alone gives Image.
  if (features == None) return ThresholdAlgorithm::None;
  return (features & Text) == Text ? ThresholdAlgorithm::Text : ThresholdAlgorithm::Image;
}

void WriteAlgorithm(const ColorAutoDetection& filter, XmlElement& element) {
  AddXmlValue(element, "Algorithm", filter.GetAlgorithm());
}

// Features is read first and may say more than the algorithm that follows from it.
void ReadAlgorithm(const XmlElement& element, ColorAutoDetection& filter) {
  const auto algorithm = XmlValue<ThresholdAlgorithm>(element);
  // With Features at 5 the algorithm is already Text. Calling SetAlgorithm(Text) all the same
  // would overwrite the 5 with the number of Text.
  if (algorithm != filter.GetAlgorithm()) filter.SetAlgorithm(algorithm);
}

}  // namespace

void ColorAutoDetection::SetDetectType(DetectTypes value) {
  SetLocked(m_DetectType, Defined(value));
}

void ColorAutoDetection::SetThreshold(int value) {
  SetLocked(m_Threshold, InRange(value, 0, 100));
}

void ColorAutoDetection::SetMode(ThresholdMode value) {
  SetLocked(m_Mode, Defined(value));
}

void ColorAutoDetection::SetAlgorithm(ThresholdAlgorithm value) {
  const std::scoped_lock lock(GetSyncRoot());
  m_Algorithm = value;
  m_Features = static_cast<ThresholdFeatures>(value);
}

void ColorAutoDetection::SetBrightness(int value) {
  SetLocked(m_Brightness, InRange(value, 0, 100));
}

void ColorAutoDetection::SetContrast(int value) {
  SetLocked(m_Contrast, InRange(value, 0, 100));
}

void ColorAutoDetection::SetQuality(ThresholdQuality value) {
  SetMode(static_cast<ThresholdMode>(value));
}

void ColorAutoDetection::SetFeatures(ThresholdFeatures value) {
  // Both fields change under one lock, so a concurrent SetAlgorithm cannot leave a mixed pair. The
  // flags are kept as given because AlgorithmFor maps several of them to one algorithm.
  const std::scoped_lock lock(GetSyncRoot());
  m_Features = value;
  m_Algorithm = AlgorithmFor(value);
}

const PropertyTable<ColorAutoDetection>& ColorAutoDetection::Properties() {
  using Self = ColorAutoDetection;
  static const PropertyTable<Self> table(XmlLayout::kByName,
                                         {TAVIP_PROPERTY(Quality),
                                          TAVIP_PROPERTY(Features),
                                          TAVIP_PROPERTY(Mode),
                                          {"Algorithm", WriteAlgorithm, ReadAlgorithm},
                                          TAVIP_PROPERTY(DetectType),
                                          TAVIP_PROPERTY(Threshold),
                                          TAVIP_PROPERTY(IgnorePaperColor),
                                          TAVIP_PROPERTY(Brightness),
                                          TAVIP_PROPERTY(Contrast),
                                          TAVIP_PROPERTY(Dither)});
  return table;
}

bool ColorAutoDetection::CanProcessColorFormat(ColorFormat format) const {
  // Goes first because an 8-bit palette page also has one sample of 8 bits and would pass for
  // grey, though its samples are indices.
  if (format.Photometric == TavPhotometric::Palette) return false;
  if (format.SamplesPerPixel == 1) return format.BitsPerSample == 1 || format.BitsPerSample == 8;
  return format.SamplesPerPixel == 3 && format.BitsPerSample == 8;
}

FilterOutput ColorAutoDetection::Run(TavmImage& image, TavIpResult& result, bool) {
  const int depth = image.GetBitsPerSample() * image.GetSamplesPerPixel();
  const bool measured = depth == kRgbPage.BitsPerPixel();
  const int percent = measured ? MeasureColor(image) : 0;
  // Percentages are rounded down: 499 coloured pixels in 10000 give 4, which misses a threshold of
  // 5. At threshold 0 any RGB page stays in colour.
  const bool isColor = measured && percent >= m_Threshold;
  result.Add(m_DetectType == DetectTypes::Amount ? "ColorAmount" : "ColorRatio", percent);

  if (measured && !isColor && std::max(image.GetWidth(), image.GetHeight()) > kMaxBitonalSide) {
    Fail(Message("ImageHasDimensionGreater32K"));
  }
  // Null stands for no new page, as the input is already in its final form.
  FilterOutput output = isColor || depth == 1 ? nullptr : ToBitonal(image);
  result.Add("Color", isColor);
  return output;
}

int ColorAutoDetection::MeasureColor(const TavmImage& image) const {
  TavIpLib::CColorContent content;
  content.Init({/*makeResultPage=*/false, m_IgnorePaperColor});
  int ratio = 0;
  int amount = 0;
  // One call yields both figures. With 1000 pixels, 800 of them classed as paper and 50 coloured,
  // the amount is 5 and the ratio 50 * 100 / 200 = 25.
  if (content.GetColorContent(image.GetTavmPageHandle(), &ratio, &amount) < 0) Fail();
  return m_DetectType == DetectTypes::Amount ? amount : ratio;
}

FilterOutput ColorAutoDetection::ToBitonal(const TavmImage& image) const {
  TavImageTransformer transformer;
  // The threshold here is the way to binarise; m_Threshold, the percentage of colour, plays no
  // part in it.
  transformer.SetThreshold({m_Algorithm, m_Mode});
  transformer.SetBrightness(BrightnessContrast::FromPercent(m_Brightness));
  transformer.SetContrast(BrightnessContrast::FromPercent(m_Contrast));
  transformer.SetDither(m_Dither);
  return image.Clone(transformer);
}

}  // namespace Tavrenna::TavIp
