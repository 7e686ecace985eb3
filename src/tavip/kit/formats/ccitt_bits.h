// Fax data as a sequence of bits, the first in the most significant bit of a byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <tavip/kit/formats/ccitt_codes.h>
#include <tavip/kit/formats/mem_stream.h>

namespace Ostrem {

// Reads bits; those beyond the end of the data are 0.
class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> data) : m_data(data) { Refill(); }

  // The next 1 to 32 bits, which stay unread.
  std::uint32_t Peek(int count) const { return std::uint32_t(m_window >> (kWindowBits - count)); }
  std::uint32_t Peek13() const { return Peek(kRunCodeBits); }

  // Moves on by up to 32 bits.
  void Skip(int count) {
    m_window <<= count;
    m_windowBits -= count;
    if (m_windowBits < kRefillBits) Refill();
  }

  void SkipToByteBoundary() { Skip(m_windowBits % 8); }

  // Negative once bits beyond the end have been skipped.
  std::int64_t BitsLeft() const {
    return (std::ssize(m_data) - std::int64_t(m_nextByte)) * 8 + m_windowBits;
  }

 private:
  static constexpr int kWindowBits = 64;
  static constexpr int kRefillBits = 32;

  void Refill() {
    std::uint64_t bits = 0;
    for (int i = 0; i < kRefillBits / 8; ++i, ++m_nextByte) {
      bits = bits << 8 | (m_nextByte < m_data.size() ? m_data[m_nextByte] : 0);
    }
    m_window |= bits << (kWindowBits - kRefillBits - m_windowBits);
    m_windowBits += kRefillBits;
  }

  std::span<const std::uint8_t> m_data;
  std::size_t m_nextByte = 0;
  std::uint64_t m_window = 0;  // the unread bits, left-aligned
  int m_windowBits = 0;
};

// Writes code words to a stream. Nothing is certain to be there before FlushCodeBuffer.
class BitWriter {
 public:
  explicit BitWriter(tag_MEMSTREAM& stream) : m_stream(stream) {}

  void PutCode(CcittCode code) {
    m_pending = m_pending << code.length | code.bits;
    m_pendingBits += code.length;
    if (m_pendingBits >= kBatchBits) MoveToBuffer(kBatchBits / 8);
  }

  void PadToByteBoundary() { PutCode({.bits = 0, .length = std::uint8_t(-m_pendingBits & 7)}); }

  // Pads to a whole byte and writes out what is held back. False when any write has failed.
  [[nodiscard]] bool FlushCodeBuffer() {
    PadToByteBoundary();
    MoveToBuffer(m_pendingBits / 8);
    WriteBuffer();
    return !m_failed;
  }

 private:
  static constexpr int kBatchBits = 32;

  void MoveToBuffer(int byteCount) {
    if (m_buffered + byteCount > m_buffer.size()) WriteBuffer();
    for (int i = 0; i < byteCount; ++i) {
      m_pendingBits -= 8;
      m_buffer[m_buffered++] = std::uint8_t(m_pending >> m_pendingBits);
    }
  }

  void WriteBuffer() {
    m_failed |= !StreamWrite(m_stream, std::span(m_buffer).first(m_buffered));
    m_buffered = 0;
  }

  tag_MEMSTREAM& m_stream;
  std::uint64_t m_pending = 0;  // the latest bits, right-aligned
  int m_pendingBits = 0;
  std::array<std::uint8_t, 1000> m_buffer;
  std::size_t m_buffered = 0;
  bool m_failed = false;
};

}  // namespace Ostrem
