// Starting and stopping the kit. It must be started before any other entry is called, and no two
// entries may run at once; the library's own filters see to both through the kit facade.
#pragma once

#include <cstdint>

#include <tavip/kit/core/result.h>

namespace Ostrem {

// 3.2.0.0, a byte for each part.
inline constexpr int kKitVersion = 3 << 24 | 2 << 16;

// Both release every image that is still registered, and both are cheap enough for every page.
// Shutting down returns 1, and does no harm when the kit is not running. Starting has no result
// to report a lack of memory by, so it alone may throw std::bad_alloc; it can then be repeated.
void KitStartup();
int KitShutdown();

// For a host that is told when the library is loaded and unloaded. The attach hook starts all but
// the barcode reader for kProcessAttach and ignores other reasons. Both return 1.
inline constexpr int kProcessAttach = 1;
int KitAttachHook(void* module, int reason);
int KitDetachHook();

// kKitVersion. With kVersionAndShutdown, the kit is shut down first.
inline constexpr int kVersionAndShutdown = 20;
int ZRM_GetVersion(int request);

// Reads [ACTION] CNT of zrm.ini, which has no effect, and returns 0.
ZrmResult ReadActionCount();

constexpr std::uint16_t ZRM_SwapBytes(std::uint16_t value) {
  return static_cast<std::uint16_t>(value << 8 | value >> 8);
}

}  // namespace Ostrem
