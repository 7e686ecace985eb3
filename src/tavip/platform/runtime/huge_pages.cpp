#include <memory>

#include <sys/mman.h>

#include <tavip/platform/runtime/huge_pages.h>

namespace Tavrenna {
namespace {

constexpr std::size_t kHugePageBytes = 2 << 20;

}  // namespace

void PreferHugePages(void* block, std::size_t byteCount) {
  // Only whole huge pages inside the block, so that its neighbours are left alone.
  if (!std::align(kHugePageBytes, kHugePageBytes, block, byteCount)) return;
  madvise(block, byteCount - byteCount % kHugePageBytes, MADV_HUGEPAGE);
}

}  // namespace Tavrenna
