// Blocks of memory that are handed between components by handle, such as packed DIBs.
//
// Every function may be called from any thread, none throws, and a handle that names no block is
// harmless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace Tavrenna {

// A small positive number, so that it survives a 32-bit tag; 0 names no block.
using GlobalHandle = std::int32_t;

// A new block filled with zeros, or 0 when there is not enough memory.
GlobalHandle GlobalAlloc(std::size_t size);

// The block's bytes, aligned for any type, or null. They stay valid until the matching
// GlobalUnlock, even if the block is freed meanwhile.
void* GlobalLock(GlobalHandle handle);
void GlobalUnlock(GlobalHandle handle);

// The size in bytes; 0 when there is no such block.
std::size_t GlobalSize(GlobalHandle handle);

// False when there is no such block.
bool GlobalFree(GlobalHandle handle);

// How many blocks exist; for finding leaks.
std::size_t GlobalBlockCount();

// Owns a block and frees it.
class GlobalBlock {
 public:
  GlobalBlock() = default;
  explicit GlobalBlock(GlobalHandle handle) : m_handle(handle) {}
  GlobalBlock(GlobalBlock&& other) noexcept : m_handle(other.Release()) {}
  GlobalBlock& operator=(GlobalBlock other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
  }
  ~GlobalBlock() { GlobalFree(m_handle); }

  // A new block that holds `bytes`; empty when there is not enough memory.
  static GlobalBlock CopyOf(std::span<const std::uint8_t> bytes);

  explicit operator bool() const { return m_handle != 0; }
  GlobalHandle Handle() const { return m_handle; }
  [[nodiscard]] GlobalHandle Release() { return std::exchange(m_handle, 0); }

 private:
  GlobalHandle m_handle = 0;
};

// Keeps a block locked for a scope. False, with no bytes, when the handle names no block.
class LockedGlobal {
 public:
  explicit LockedGlobal(GlobalHandle handle);
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;
  ~LockedGlobal();

  explicit operator bool() const { return m_bytes.data() != nullptr; }
  std::span<std::uint8_t> Bytes() const { return m_bytes; }

 private:
  GlobalHandle m_handle;
  std::span<std::uint8_t> m_bytes;
};

}  // namespace Tavrenna
