/*
 * Allocates, frees and inverts raw driver buffers on top of the C heap.
 */
#include <algorithm>
#include <cstdlib>

#include <tavip/platform/drivers/buffers.h>
#include <tavip/platform/page/bit_rows.h>
#include <tavip/platform/page/page.h>
#include <tavip/platform/runtime/huge_pages.h>

namespace Tavrenna {

void* TavdAlloc(std::size_t byteCount, int flag) {
  if (byteCount > kMaxPageBytes) return nullptr;
  // malloc and calloc may answer a request for no bytes with null, which would look like a
  // failure.
  byteCount = std::max<std::size_t>(byteCount, 1);
  // Any flag but kAllocUninitialized gives zeroed memory.
  void* buffer = flag == kAllocUninitialized ? std::malloc(byteCount) : std::calloc(byteCount, 1);
  if (buffer) AdviseHugePages(buffer, byteCount);
  return buffer;
}

void TavdFree(void* buffer) {
  std::free(buffer);
}

void TavdInvertBytes(const void* source, void* destination, std::uint16_t byteCount) {
  InvertBytes(static_cast<const std::uint8_t*>(source), static_cast<std::uint8_t*>(destination),
              byteCount);
}

}  // namespace Tavrenna
