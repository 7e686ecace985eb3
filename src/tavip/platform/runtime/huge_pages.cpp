/*
 * Asks Linux to back the whole, aligned 2 MB blocks of a buffer with huge pages.
 */
#include <memory>

#include <sys/mman.h>

#include <tavip/platform/runtime/huge_pages.h>

namespace Tavrenna {

void AdviseHugePages(void* buffer, std::size_t size) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  // On success std::align has moved `buffer` up to a boundary and reduced `size` by the same
  // amount.
  if (std::align(kHugePage, kHugePage, buffer, size)) {
    madvise(buffer, size - size % kHugePage, MADV_HUGEPAGE);
  }
}

}  // namespace Tavrenna
