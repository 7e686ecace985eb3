// Statuses of the page model and the driver framework: 0 is success and a negative value a failure.
#pragma once

#include <cstdint>
#include <new>

#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna {

using TavStatus = std::int32_t;

inline constexpr TavStatus kStatusOk = 0;

// Shared by the drivers and the analysers.
inline constexpr TavStatus ERR_OUT_OF_MEMORY = -4500;
inline constexpr TavStatus ERR_BAD_ARGUMENT = -4501;
inline constexpr TavStatus ERR_END_OF_DATA = -4522;  // A source has delivered its last block.
inline constexpr TavStatus ERR_KIT_FAILURE = -4523;
inline constexpr TavStatus ERR_WIDTH_TOO_LARGE = -4610;
inline constexpr TavStatus ERR_LENGTH_TOO_LARGE = -4627;

// The page model's own. It reports a bad argument as ERR_BAD_ARGUMENT.
inline constexpr TavStatus kTavmErrOutOfMemory = -5000;
inline constexpr TavStatus kTavmErrUnknownTag = -5001;
inline constexpr TavStatus kTavmErrUnsupported = -5002;  // Colour format, compression or option.
inline constexpr TavStatus kTavmErrBadSize = -5003;      // No pixels, or too many.
inline constexpr TavStatus kTavmErrShortPage = -5004;    // Fewer bytes than the tags promise.

// A failure status on its way through code that reports by exception.
class PageException : public TavException {
 public:
  explicit PageException(TavStatus status);

  TavStatus GetStatus() const { return m_status; }

 private:
  TavStatus m_status;
};

inline void ThrowIfFailed(TavStatus status) {
  if (status < 0) throw PageException(status);
}

// Runs `action` at the boundary to code that reports by status.
template <typename Action>
TavStatus CatchStatus(Action&& action) {
  try {
    action();
    return kStatusOk;
  } catch (const PageException& failure) {
    return failure.GetStatus();
  } catch (const std::bad_alloc&) {
    return kTavmErrOutOfMemory;
  }
}

}  // namespace Tavrenna
