// Diagnostics on the runs of a whole image. They take no ROI, and return 0 or kErrBadHandle.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Tries the run extractor as section [VIEW] of zrm.ini says. NewIntrv 1, 2 or 3 extracts the runs
// of every row (2: twice); any other value extracts none and leaves the image as it is. With
// DrawIntrv the image is replaced by the runs that were found, and with CheckIntrv by where they
// differ from it.
ZrmResult CheckRowRuns(ImageHandle image);

// Sets counts[n - minimum] to the number of runs whose end - start is n, for n from `minimum` to
// `maximum`. The last column is left out. kErrBadArgument without counts or with no such n.
ZrmResult RunLengthHistogram(ImageHandle image, int minimum, int maximum, std::uint32_t* counts);

}  // namespace Ostrem
