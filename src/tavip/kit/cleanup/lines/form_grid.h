// Drawing the lines of both passes as the grid of a form.
#pragma once

#include <tavip/kit/cleanup/lines/line_info.h>
#include <tavip/kit/core/image_record.h>

namespace Ostrem {

// Makes every line level or upright, moves each end that lies within `tolerance` pixels of a
// crossing line onto that line, and paints them all. Afterwards the boxes of both lists are in the
// coordinates of `page`, which lies as the horizontal pass saw it.
void ReconstructForm(tag_IMAGEREC& page, tag_LINELIST& horizontal, tag_LINELIST& vertical,
                     int tolerance);

// Gives the short lines, whose own thickness is not measured well, the mean thickness of all, and
// moves linked ends onto their lines again.
void NormaliseFormLines(tag_LINELIST& horizontal, tag_LINELIST& vertical);

}  // namespace Ostrem
