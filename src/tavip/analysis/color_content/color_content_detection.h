#pragma once

#include <tavip/framework/registered_filter.h>
#include <tavip/platform/runtime/bitmap.h>

namespace Tavrenna::TavIp {

// Measures how much of a page is coloured, and leaves the page as it is. A pixel is coloured when
// its channels differ, and so do those of the mean colour of the block of cells around it, which
// hides the noise, casts and fringes that a scanner adds to black and grey print. No regions.
//
// Results:
//   "ColorContent"  double  The percentage of coloured pixels: most of a colour photograph or of
//                           tinted paper, about their share for coloured marks, at most 1 for black
//                           or grey print on white or grey paper. 0 for a grey or bitonal page, and
//                           100 when the measurement fails, so that no colour is thrown away.
class ColorContentDetection final : public RegisteredFilter<ColorContentDetection> {
 public:
  static constexpr std::string_view ClassName = "ColorContentDetection";

  ColorContentDetection() : RegisteredFilter(Regions::kNone) {}

  // 0 to 256: a colour is coloured when two of its channels differ by more than a fifth of this in
  // levels, so 20 at the default 100.
  int GetThreshold() const { return Locked(m_Threshold); }
  void SetThreshold(int value);
  // 1 to 7: the side of a cell in pixels; a block is 3 by 3 cells.
  int GetSampleSize() const { return Locked(m_SampleSize); }
  void SetSampleSize(int value);

  static const PropertyTable<ColorContentDetection>& Properties();

 private:
  bool CanProcessColorFormat(ColorFormat format) const override;
  ColorFormat GetPreferredColorFormat(ColorFormat) const override { return ColorFormat::Bgr; }
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  double Measure(const Bitmap& bitmap) const;

  int m_Threshold = 100;
  int m_SampleSize = 3;
};

}  // namespace Tavrenna::TavIp
