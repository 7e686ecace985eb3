// Numbers as file headers store them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Ostrem {

enum class ByteOrder { kLittleEndian, kBigEndian };

// The unsigned number that up to four bytes hold.
constexpr std::uint32_t DecodeNumber(std::span<const std::uint8_t> bytes,
                                     ByteOrder order = ByteOrder::kLittleEndian) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    value = value << 8 | bytes[order == ByteOrder::kBigEndian ? i : bytes.size() - 1 - i];
  }
  return value;
}

// Everything that the kit writes is little-endian.
constexpr void EncodeNumber(std::span<std::uint8_t> bytes, std::uint32_t value) {
  for (std::uint8_t& byte : bytes) {
    byte = std::uint8_t(value);
    value >>= 8;
  }
}

constexpr std::array<std::uint8_t, 4> EncodeU32(std::uint32_t value) {
  std::array<std::uint8_t, 4> bytes{};
  EncodeNumber(bytes, value);
  return bytes;
}

// Where a little-endian number lies in a header of fixed layout.
struct HeaderField {
  std::size_t offset;
  std::size_t size;
};

template <std::size_t kSize>
struct FixedHeader {
  std::array<std::uint8_t, kSize> bytes{};

  std::uint32_t Get(HeaderField field) const {
    return DecodeNumber(std::span(bytes).subspan(field.offset, field.size));
  }
  void Set(HeaderField field, std::uint32_t value) {
    EncodeNumber(std::span(bytes).subspan(field.offset, field.size), value);
  }
};

}  // namespace Ostrem
