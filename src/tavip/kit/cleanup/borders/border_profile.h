// The fine measurement of a border: how far it reaches at every position along its edge.
#pragma once

#include <cstdint>
#include <span>

#include <tavip/kit/cleanup/borders/border_params.h>
#include <tavip/kit/cleanup/borders/page_side.h>
#include <tavip/kit/core/findings.h>

namespace Ostrem {

// Fills the profile, which has an entry for each position, and sets the width. A border that was
// not found is left as it is.
void TraceBorderProfile(const PageSide& side, const tag_BORDERPARAMS& params,
                        tag_BORDERSIDE& border);

// Sets to 0 every stretch that begins with a leap of more than `threshold` and ends with a fall
// back, or with the profile.
void FlattenProfilePeaks(std::span<std::int16_t> profile, int threshold);

// Raises each entry to the mean of its surroundings, and returns the smallest afterwards.
int ProfileBorderWidth(std::span<std::int16_t> profile);

}  // namespace Ostrem
