// The coarse search for a border: the strip along an edge of the page in which it lies.
#pragma once

#include <tavip/kit/cleanup/borders/border_params.h>
#include <tavip/kit/cleanup/borders/page_side.h>
#include <tavip/kit/core/findings.h>

namespace Ostrem {

// Sets the border's strip and whether it was found, and makes the side's maximum depth explicit.
void FindBorderStrip(const PageSide& side, tag_BORDERPARAMS& params, tag_BORDERSIDE& border);

// Of the eight columns of a byte or the eight rows of a group, the largest mean length of a line's
// black runs; 0 unless one of the lines is more than a fifth black. The last row never counts.
int ColumnRunMean(const tag_IMAGEREC& page, int byteColumn);
int RowRunMean(const tag_IMAGEREC& page, int group);

}  // namespace Ostrem
