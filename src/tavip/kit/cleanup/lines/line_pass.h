// One pass of line removal over a prepared record whose wanted lines run along x.
#pragma once

#include <tavip/kit/cleanup/lines/line_info.h>
#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Replace `found` by the lines of the page, and treat each as `mode` says; `pass` is what the line
// callback is told. The first uses the detector that the flags of `params` choose.
// 0, kErrCancelled or kErrNoMemory; they do not throw.
ZrmResult FindLines(tag_IMAGEREC& page, int mode, tag_LINELIST& found, const tag_LINEPARAMS& params,
                    int pass);
ZrmResult FindStraightLines(tag_IMAGEREC& page, int mode, tag_LINELIST& found,
                            const tag_LINEPARAMS& params, int pass);

}  // namespace Ostrem
