/*
 * Merges two readings of one page by place: each new barcode is held against the first known one
 * that overlaps it enough, and is dropped if that one has another type.
 */
#include <algorithm>
#include <cstdint>

#include <tavip/analysis/barcode/merge_results.h>

namespace TavIpLib {

using namespace Tavrenna;

void CMergeBarcodeResults::MergeWith(const BarcodeList& second) {
  for (const Barcode& barcode : second) {
    const auto known = std::ranges::find_if(m_first, [&](const Barcode& candidate) {
      return IsEqualRegions(candidate.GetRectangle(), barcode.GetRectangle());
    });
    if (known == m_first.end()) {
      m_first.push_back(barcode);
    } else if (known->Type == barcode.Type && known->Confidence < barcode.Confidence) {
      *known = barcode;
    }
  }
}

bool CMergeBarcodeResults::IsEqualRegions(const Rectangle& a, const Rectangle& b) {
  const auto area = [](const Rectangle& box) { return std::int64_t{box.Width} * box.Height; };
  const std::int64_t shared = area(Intersection(a, b));
  // Two boxes of 100 by 20, shifted by 40, share 1200; twice that exceeds 2000, so they are one
  // place.
  return shared > 0 && 2 * shared > std::min(area(a), area(b));
}

}  // namespace TavIpLib
