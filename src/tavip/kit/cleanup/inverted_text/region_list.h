// Objects of a page together with which of them lie inside which. Whatever adds to a list may throw
// std::bad_alloc.
#pragma once

#include <optional>
#include <vector>

#include <tavip/kit/core/objects.h>

namespace Ostrem {

struct RegionEntry {
  tag_OBJECT object;
  int containerCount = 0;      // of the regions around it, those that have not been taken
  std::vector<int> contained;  // indices into the list
  bool taken = false;
};

using RegionList = std::vector<RegionEntry>;

void AppendRegion(RegionList& regions, const tag_OBJECT& object);
void FreeRegionList(RegionList& regions);

// A region contains another when its box surrounds the other's with two pixels to spare.
// Compares every pair.
void LinkRegions(RegionList& regions);

// Takes the first region that no remaining one contains; nothing when all have been taken.
std::optional<tag_OBJECT> PopOuterRegion(RegionList& regions);

}  // namespace Ostrem
