// The result codes that the file layer adds to the kit's.
#pragma once

#include <tavip/kit/core/result.h>

namespace Ostrem {

inline constexpr ZrmResult kErrOpenFile = -6;       // it cannot be found, opened or created
inline constexpr ZrmResult kErrBadData = -7;        // malformed or cut short
inline constexpr ZrmResult kErrStreamWrite = -8;    // the file being built does not fit in memory
inline constexpr ZrmResult kErrUnknownFormat = -9;  // by the first bytes, or by code and extension
inline constexpr ZrmResult kErrFileWrite = -12;     // not all of it reached the disk
inline constexpr ZrmResult kErrNoSuchPage = -15;
inline constexpr ZrmResult kErrCompression = -16;  // a TIFF coding that the kit does not read

}  // namespace Ostrem
