// Enlargement: every black run is painted over the rows and columns that it maps to.
#pragma once

#include <tavip/kit/cleanup/scale_settings.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

enum class StretchStyle {
  kPlain,    // a run becomes a rectangle over all the target rows of its source row
  kTapered,  // it narrows by a pixel at each end with every row away from its middle one
};

// Paints the stretched black of `source` into `target`, which has the scaled size and for kPlain
// is white. One of the two percentages may well be below 100.
void StretchImage(const tag_IMAGEREC& source, tag_IMAGEREC& target, Percent xPercent,
                  Percent yPercent, StretchStyle style);

// A new image with the source stretched and its resolution scaled; kErrBadArgument when it would
// be empty or too large. With SMOOTH_STRETCH set in section GS of zrm.ini, the result is the union
// of two tapered stretches, one along the rows and one along the columns.
ZrmResult NewStretchedImage(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent);

// The same for a plain image handle.
ZrmResult StretchByHandle(int image, Percent xPercent, Percent yPercent);

}  // namespace Ostrem
