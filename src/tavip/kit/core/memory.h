// The kit's heap, for blocks that records own by plain pointer: above all, pixel buffers.
// Scratch space belongs in std::vector. Nothing here throws; null means out of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Ostrem {

// Every block is followed by this many bytes that may be read and written back, so that a 64-bit
// word can be taken from any byte of it, and the word after that one too.
inline constexpr std::size_t kBlockSlack = 16;

// A new block filled with zeros, or with `fill`.
void* MemAlloc(std::size_t size);
void* MemAllocFilled(std::size_t size, std::uint8_t fill);
void* MemDup(const void* block, std::size_t size);

// The grown part is not cleared. On failure `block` is still valid.
void* MemRealloc(void* block, std::size_t size);

// Makes room for element number `count` (from 1) in an array that grows by `blockCount` elements.
void* MemGrow(void* array, std::size_t elementSize, std::size_t count, std::size_t blockCount);

// All three accept null. The tag only marks the call site.
void MemFree(void* block);
void MemFreeTagged(void* block, int tag);
int FreeBits(void* block);

// Writes `number` and a verdict on the C library's heap to the debug output: " OK - heap is fine"
// while it holds blocks, " OK - heap is empty" when it holds none. A damaged heap is not reported
// here: the C library stops the process when it meets one.
void HeapCheck(int number);

struct MemDeleter {
  void operator()(void* block) const { MemFree(block); }
};

template <typename T>
using MemPtr = std::unique_ptr<T, MemDeleter>;

}  // namespace Ostrem
