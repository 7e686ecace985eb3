#pragma once

namespace Ostrem {

// What every operation of the kit returns. Zero and above is success: a new handle, a count, 1 for
// "changed" or "found", 0 for "nothing to do". Below zero is one of the codes here or of the file
// layer's.
using ZrmResult = int;

inline constexpr ZrmResult kOk = 0;
inline constexpr ZrmResult kErrNoMemory = -1;  // also: the table of ROIs is full
inline constexpr ZrmResult kErrNoImageSlot = -2;
inline constexpr ZrmResult kErrBadArgument = -3;
inline constexpr ZrmResult kErrBadHandle = -4;  // also: the image's pixels cannot be prepared
inline constexpr ZrmResult kErrNotBitonal = -10;
inline constexpr ZrmResult kErrClipboardBusy = -13;
inline constexpr ZrmResult kErrClipboardEmpty = -14;
inline constexpr ZrmResult kErrCancelled = -42;

// For entries that return a handle or 0 and report the error apart. `status`, which may be null,
// gets 0 or as much of the error code as its type holds.
template <typename Status>
constexpr int SplitOffStatus(ZrmResult handleOrError, Status* status) {
  const bool failed = handleOrError < 0;
  if (status) *status = static_cast<Status>(failed ? handleOrError : kOk);
  return failed ? 0 : handleOrError;
}

}  // namespace Ostrem
