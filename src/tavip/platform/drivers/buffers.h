// Buffers of the driver framework.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tavrenna {

inline constexpr int kAllocUninitialized = 0;
inline constexpr int kAllocZeroed = 1;

// Null when the memory cannot be had or is more than the largest page needs.
void* TavdAlloc(std::size_t byteCount, int flag);
// Takes null.
void TavdFree(void* buffer);

// Complements every byte. Source and destination are the same or do not overlap.
void TavdInvertBytes(const void* source, void* destination, std::uint16_t byteCount);

}  // namespace Tavrenna
