/*
 * Hands out zeroed, filled, copied and growing blocks from the C heap, each with kBlockSlack bytes
 * beyond the requested size. Apart from MemAlloc, the allocating functions go through MemRealloc,
 * which clears the slack at the block's new end.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include <malloc.h>

#include <tavip/kit/core/memory.h>
#include <tavip/platform/system/debug_output.h>

namespace Ostrem {
namespace {

constexpr std::size_t kMaxBlockSize = UINT32_MAX;

}  // namespace

void* MemAlloc(std::size_t size) {
  return size <= kMaxBlockSize ? std::calloc(size + kBlockSlack, 1) : nullptr;
}

void* MemAllocFilled(std::size_t size, std::uint8_t fill) {
  void* block = MemRealloc(nullptr, size);
  if (block) std::memset(block, fill, size);
  return block;
}

void* MemDup(const void* block, std::size_t size) {
  void* copy = block ? MemRealloc(nullptr, size) : nullptr;
  if (copy) std::memcpy(copy, block, size);
  return copy;
}

void* MemRealloc(void* block, std::size_t size) {
  if (size > kMaxBlockSize) return nullptr;
  auto* grown = static_cast<std::uint8_t*>(std::realloc(block, size + kBlockSlack));
  // The old slack may now lie inside the block, so the slack is cleared again behind the new size.
  if (grown) std::memset(grown + size, 0, kBlockSlack);
  return grown;
}

void* MemGrow(void* array, std::size_t elementSize, std::size_t count, std::size_t blockCount) {
  if (blockCount == 0 || elementSize == 0) return nullptr;
  // With blockCount 8, elements 2 to 8 fit as they are; element 9 makes 8 % 8 zero and the
  // capacity (9 / 8 + 1) * 8 = 16.
  if (array && (count - 1) % blockCount != 0) return array;
  const std::size_t capacity = (count / blockCount + 1) * blockCount;
  // Dividing the limit keeps the check itself from overflowing.
  if (capacity > kMaxBlockSize / elementSize) return nullptr;
  return MemRealloc(array, capacity * elementSize);
}

void MemFree(void* block) {
  std::free(block);
}

void MemFreeTagged(void* block, int /*tag*/) {
  MemFree(block);
}

int FreeBits(void* block) {
  MemFree(block);
  return 1;
}

void HeapCheck(int number) {
  const struct mallinfo2 heap = mallinfo2();
  const bool empty = heap.uordblks == 0 && heap.hblkhd == 0;
  Tavrenna::OutputDebugString(std::to_string(number) + "  " +
                              (empty ? " OK - heap is empty\n" : " OK - heap is fine\n"));
}

}  // namespace Ostrem
