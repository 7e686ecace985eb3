// The growable array of the document-photo library.
#pragma once

#include <algorithm>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

namespace TavIpLib::Photo {

// What sets it apart from std::vector is that it can borrow somebody else's block. A borrowed
// array keeps its size: whatever would grow or empty it does nothing, or is cut to fit.
// Allocation failure throws std::bad_alloc.
template <typename T>
class RawArray {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  RawArray() = default;
  RawArray(std::initializer_list<T> values) { CopyFrom(values, values.size()); }
  // A copy has the same capacity and always owns its block.
  RawArray(const RawArray& other) { CopyFrom(other, other.m_capacity); }
  RawArray(RawArray&& other) noexcept { Swap(other); }
  RawArray& operator=(RawArray other) noexcept {
    Swap(other);
    return *this;
  }
  ~RawArray() = default;

  // `block` must outlive the array.
  static RawArray Borrow(std::span<T> block) {
    RawArray array;
    if (!block.empty()) array.m_data = block.data();
    array.m_size = array.m_capacity = block.size();
    array.m_borrowed = true;
    return array;
  }

  // The block of no elements that every array without capacity points at, so data() is never null.
  static T* EmptyData() {
    alignas(T) static std::byte anchor;
    return reinterpret_cast<T*>(&anchor);
  }

  T* data() { return m_data; }
  const T* data() const { return m_data; }
  std::size_t size() const { return m_size; }
  std::size_t capacity() const { return m_capacity; }
  bool empty() const { return m_size == 0; }
  bool borrowed() const { return m_borrowed; }

  iterator begin() { return m_data; }
  iterator end() { return m_data + m_size; }
  const_iterator begin() const { return m_data; }
  const_iterator end() const { return m_data + m_size; }

  T& operator[](std::size_t index) {
    assert(index < m_size);
    return m_data[index];
  }
  const T& operator[](std::size_t index) const {
    assert(index < m_size);
    return m_data[index];
  }

  // Grows the block to exactly `count` elements, if it is smaller.
  void Reserve(std::size_t count) {
    if (m_borrowed || count <= m_capacity) return;
    auto block = std::make_unique<T[]>(count);
    std::move(begin(), end(), block.get());
    m_block = std::move(block);
    m_data = m_block.get();
    m_capacity = count;
  }

  // Elements that were never written are value-initialised. The block never shrinks.
  void Resize(std::size_t count) {
    if (m_borrowed) return;
    Reserve(count);
    m_size = count;
  }

  void Clear() { Resize(0); }

  void Push(T value) {
    if (m_borrowed) return;
    if (m_size == m_capacity) Reserve(std::max(2 * m_size, kFirstCapacity));
    m_data[m_size++] = std::move(value);
  }

  // Copies `count` bytes from `source + srcOffset` to `dstOffset`, growing the array to reach the
  // end of both ranges. `source` may be data() if the array already does.
  void CopyBytes(std::size_t dstOffset, const T* source, std::size_t srcOffset,
                 std::size_t count) requires std::same_as<T, std::uint8_t> {
    count = MakeRoom(std::max(dstOffset, srcOffset), count);
    if (count > 0) std::memmove(m_data + dstOffset, source + srcOffset, count);
  }

  // Sets `count` bytes from `offset` on, growing the array to hold them.
  void Fill(std::size_t offset, T value, std::size_t count) requires std::same_as<T, std::uint8_t> {
    count = MakeRoom(offset, count);
    if (count > 0) std::memset(m_data + offset, value, count);
  }

 private:
  static constexpr std::size_t kFirstCapacity = 20;

  void CopyFrom(std::span<const T> values, std::size_t capacity) {
    Reserve(capacity);
    std::copy(values.begin(), values.end(), m_data);
    m_size = values.size();
  }

  // Returns how many of the `count` elements from `offset` on the array holds after growing.
  std::size_t MakeRoom(std::size_t offset, std::size_t count) {
    Resize(std::max(m_size, offset + count));
    return offset < m_size ? std::min(count, m_size - offset) : 0;
  }

  void Swap(RawArray& other) noexcept {
    std::swap(m_block, other.m_block);
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_borrowed, other.m_borrowed);
  }

  std::unique_ptr<T[]> m_block;  // Null while the array is borrowed or has no capacity.
  T* m_data = EmptyData();
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
  bool m_borrowed = false;
};

}  // namespace TavIpLib::Photo
