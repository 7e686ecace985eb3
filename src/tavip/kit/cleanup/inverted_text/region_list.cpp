/*
 * Nesting is settled by counting: linking notes how many untaken regions surround each one, and
 * popping takes a region whose count is zero and lowers the counts of those inside it. Regions
 * thus come out from the outside in, provided that linking follows the last append.
 */
#include <algorithm>

#include <tavip/kit/cleanup/inverted_text/region_list.h>

namespace Ostrem {
namespace {

// Beside an outer left edge at 10, an inner one at 12 passes and one at 11 fails. Equal edges fail
// too, so no region contains itself.
bool Surrounds(const tag_OBJECT& outer, const tag_OBJECT& inner) {
  constexpr int kSpare = 2;
  return std::all_of(std::begin(kAllSides), std::end(kAllSides), [&](Side side) {
    return (Edge(outer, side) - Edge(inner, side)) * Outward(side) >= kSpare;
  });
}

}  // namespace

void AppendRegion(RegionList& regions, const tag_OBJECT& object) {
  regions.emplace_back().object = object;
}

void FreeRegionList(RegionList& regions) {
  regions = RegionList();
}

void LinkRegions(RegionList& regions) {
  for (RegionEntry& region : regions) region.containerCount = 0;
  for (RegionEntry& outer : regions) {
    outer.contained.clear();
    // A taken region links to nothing, so linking again between pops does not bring its count
    // back.
    for (int inner = 0; inner < std::ssize(regions) && !outer.taken; ++inner) {
      if (!Surrounds(outer.object, regions[inner].object)) continue;
      outer.contained.push_back(inner);
      ++regions[inner].containerCount;
    }
  }
}

std::optional<tag_OBJECT> PopOuterRegion(RegionList& regions) {
  const auto outer = std::find_if(regions.begin(), regions.end(), [](const RegionEntry& region) {
    return !region.taken && region.containerCount == 0;
  });
  if (outer == regions.end()) return std::nullopt;
  outer->taken = true;
  for (const int inner : outer->contained) --regions[inner].containerCount;
  return outer->object;
}

}  // namespace Ostrem
