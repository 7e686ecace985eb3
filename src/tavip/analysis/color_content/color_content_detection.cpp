/*
 * Reports as ColorContent how much of a page is coloured. Run gives 0 from the format alone when
 * that can hold no colour; otherwise Measure hands the bitmap and both settings to the DWE routine
 * and turns its error codes into 100. The page itself is not replaced.
 */
#include <tavip/analysis/color_content/color_content_detection.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/trace.h>
#include <tavip/framework/value_checks.h>
#include <tavip/platform/page/dwe.h>

namespace Tavrenna::TavIp {
namespace {

constexpr double kAllColor = 100;

// A single sample of 4 or 8 bits is not enough: the format must also be grey. One bit passes
// without that test.
bool HasNoColor(ColorFormat format) {
  if (format.SamplesPerPixel != 1) return false;
  const int bits = format.BitsPerSample;
  return bits == 1 || ((bits == 4 || bits == 8) && format.ToPageFormat().IsGrey());
}

}  // namespace

void ColorContentDetection::SetThreshold(int value) {
  SetLocked(m_Threshold, InRange(value, 0, 256));
}

void ColorContentDetection::SetSampleSize(int value) {
  SetLocked(m_SampleSize, InRange(value, 1, 7));
}

const PropertyTable<ColorContentDetection>& ColorContentDetection::Properties() {
  using Self = ColorContentDetection;
  static const PropertyTable<Self> table(XmlLayout::kByName,
                                         {TAVIP_PROPERTY(Threshold), TAVIP_PROPERTY(SampleSize)});
  return table;
}

// Formats without colour are taken as they are, because Run needs no BGR pixels to answer 0 for
// them.
bool ColorContentDetection::CanProcessColorFormat(ColorFormat format) const {
  return format == ColorFormat::Bgr || HasNoColor(format);
}

FilterOutput ColorContentDetection::Run(TavmImage& image, TavIpResult& result, bool) {
  result.Add("ColorContent", HasNoColor(image.GetColorFormat()) ? 0 : Measure(image.GetBitmap()));
  return nullptr;
}

double ColorContentDetection::Measure(const Bitmap& bitmap) const {
  const double content =
      TavmDWEColorContentDetection(bitmap.GetScan0(), bitmap.GetStride(), bitmap.GetWidth(),
                                   bitmap.GetHeight(), m_Threshold, m_SampleSize);
  // Only negative returns are errors, so 0 is still a valid measurement.
  if (content >= 0) return content;
  Trace("ColorContentDetection returned error {0}, setting value to 100", content);
  return kAllColor;
}

}  // namespace Tavrenna::TavIp
