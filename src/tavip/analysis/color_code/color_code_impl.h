#pragma once

#include <cstdint>
#include <vector>

#include <tavip/analysis/color_code/mark_collector.h>
#include <tavip/platform/page/read_context.h>

namespace TavIpLib {

// `right` and `bottom` are the first column and row beyond the rectangle.
using RECTEX = Tavrenna::TavmRect;

// Finds the coloured marks in a region of a page. Failures throw PageStatusException.
class CColorCodeImpl {
 public:
  // What makes a pixel part of a mark.
  struct MarkPixels {
    bool colorDefined = false;           // One colour, or else any saturated and bright one.
    std::uint32_t markColor = 0;         // That colour; see PackColor.
    std::int16_t colorSensitivity = 10;  // 0 to 100: how far from it a pixel may be.
    std::int16_t markSaturation = 55;    // 0 to 255: the least that counts as saturated.
  };

  CColorCodeImpl() = default;
  CColorCodeImpl(const MarkPixels& pixels, const MarkSizes& sizes, const RECTEX& region,
                 bool debugImage)
      : m_region(region), m_pixels(pixels), m_sizes(sizes), m_debugImage(debugImage) {}

  // Returns the number of marks.
  int DetectMark(const Tavrenna::TavmPageStruct* page);
  // `index` is below that number.
  const COLOR_MARK& ReturnMark(int index) const { return m_marks.at(index); }

  // Hands over the region as an RGB page without a resolution, with every mark pixel in blue. Null
  // unless it was asked for.
  Tavrenna::TavmPagePtr GetDebugPage() { return std::move(m_debugPage); }

 private:
  RECTEX m_region{};
  MarkPixels m_pixels;
  MarkSizes m_sizes;
  bool m_debugImage = false;
  Tavrenna::TavmPagePtr m_debugPage;
  std::vector<COLOR_MARK> m_marks;
};

}  // namespace TavIpLib
