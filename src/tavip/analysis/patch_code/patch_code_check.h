// Finding a patch code on a page.
#pragma once

#include <tavip/analysis/patch_code/patch_struct.h>

namespace TavIpLib {

// Returns the first code whose bars are at least an inch long, vertical ones first, and sets the
// result of `patch` to its rectangle. Without one, as on any page below 25 dpi, it returns kNoPatch
// and an all-zero rectangle. A page that cannot be read gives a failure status. Any number of
// threads may search at once.
int PatchCodeCheck(const TavmPageStruct* page, TavPatchStruct* patch);

// Patch T read backwards is patch 3, so the two trade places when the page's orientation tag says
// that the stored rows or columns run against the reading direction.
int SwapPatchByOrientation(int code, int orientation, bool vertical);

}  // namespace TavIpLib
