// Sliding the rows, or the columns, of a page by one more pixel at regular intervals.
//
// `angle` is the skew to remove, in tenths of a degree. Lines only ever move right or down, and
// what leaves the target is lost. The target is either white or the source itself. Both may throw
// std::bad_alloc.
#pragma once

#include <tavip/kit/core/image_record.h>

namespace Ostrem {

// Makes the page's columns upright. Only its first `width` columns are taken.
void ShearRows(const tag_IMAGEREC& source, tag_IMAGEREC& target, int angle, int width);

// Makes the page's rows level. Only its first `height` rows are taken.
void ShearColumns(const tag_IMAGEREC& source, tag_IMAGEREC& target, int angle, int height);

}  // namespace Ostrem
