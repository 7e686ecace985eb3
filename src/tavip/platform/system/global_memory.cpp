/*
 * Keeps zeroed heap blocks in one table under a single mutex and names them by handle. A block
 * counts its locks, and freeing it while some are held only marks it: it can no longer be locked
 * anew, yet its bytes stay until the last unlock removes it. LockedGlobal pairs a lock with its
 * unlock, and both GlobalSize and CopyOf go through it.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

#include <tavip/platform/runtime/huge_pages.h>
#include <tavip/platform/runtime/immortal.h>
#include <tavip/platform/system/global_memory.h>
#include <tavip/platform/system/handle_table.h>

namespace Tavrenna {
namespace {

// Sizes inside the blocks that we exchange are 32-bit, so anything larger is a miscalculation.
constexpr std::size_t kMaxBlockSize = UINT32_MAX;

struct FreeBytes {
  void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};

struct Block {
  std::unique_ptr<std::uint8_t, FreeBytes> bytes;
  std::size_t size = 0;
  int locks = 0;
  bool freed = false;  // waits for its last unlock
};

struct Heap {
  std::mutex mutex;
  HandleTable<Block> blocks;

  Block* FindLive(GlobalHandle handle) {
    Block* block = blocks.Find(handle);
    return block && !block->freed ? block : nullptr;
  }
};

Heap& TheHeap() {
  static Immortal<Heap> heap;
  return *heap;
}

std::span<std::uint8_t> LockBytes(GlobalHandle handle) {
  Heap& heap = TheHeap();
  const std::lock_guard lock(heap.mutex);
  Block* block = heap.FindLive(handle);
  if (!block) return {};
  ++block->locks;
  return {block->bytes.get(), block->size};
}

}  // namespace

GlobalHandle GlobalAlloc(std::size_t size) {
  if (size > kMaxBlockSize) return 0;
  Block block{.size = size};
  // At least one byte is requested, so that a block of size 0 still has an address; with a null
  // one LockedGlobal would take the block for missing.
  block.bytes.reset(static_cast<std::uint8_t*>(std::calloc(std::max<std::size_t>(size, 1), 1)));
  if (!block.bytes) return 0;
  AdviseHugePages(block.bytes.get(), size);

  Heap& heap = TheHeap();
  const std::lock_guard lock(heap.mutex);
  try {
    return heap.blocks.Add(std::move(block));
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

void* GlobalLock(GlobalHandle handle) {
  return LockBytes(handle).data();
}

void GlobalUnlock(GlobalHandle handle) {
  Heap& heap = TheHeap();
  const std::lock_guard lock(heap.mutex);
  // A freed block must still be found here, which FindLive would prevent; its last unlock could
  // then never remove it.
  Block* block = heap.blocks.Find(handle);
  if (!block || block->locks == 0) return;
  if (--block->locks == 0 && block->freed) heap.blocks.Remove(handle);
}

std::size_t GlobalSize(GlobalHandle handle) {
  return LockedGlobal(handle).Bytes().size();
}

bool GlobalFree(GlobalHandle handle) {
  if (handle == 0) return false;
  Heap& heap = TheHeap();
  const std::lock_guard lock(heap.mutex);
  Block* block = heap.FindLive(handle);
  if (!block) return false;
  block->freed = true;
  if (block->locks == 0) heap.blocks.Remove(handle);
  return true;
}

// Blocks that are freed but still locked are counted too.
std::size_t GlobalBlockCount() {
  Heap& heap = TheHeap();
  const std::lock_guard lock(heap.mutex);
  return heap.blocks.Size();
}

GlobalBlock GlobalBlock::CopyOf(std::span<const std::uint8_t> bytes) {
  GlobalBlock block(GlobalAlloc(bytes.size()));
  if (const LockedGlobal copy(block.Handle()); copy) {
    std::copy(bytes.begin(), bytes.end(), copy.Bytes().begin());
  }
  return block;
}

LockedGlobal::LockedGlobal(GlobalHandle handle) : m_handle(handle), m_bytes(LockBytes(handle)) {}

LockedGlobal::~LockedGlobal() {
  // When the constructor found no block it raised no lock count, so there is none to lower.
  if (*this) GlobalUnlock(m_handle);
}

}  // namespace Tavrenna
