// Repeatable pseudo-random numbers. Each thread has a sequence of its own, so that results never
// depend on what other threads do.
#pragma once

#include <cstdint>

#include <tavip/photo/raw_array.h>

namespace TavIpLib::Photo {

// The next number from 0 to `count` - 1; `count` is at least 1.
std::int64_t Random(int count);

// Restarts the sequence and permutes the list with it: equal lists get equal orders.
void Shuffle(RawArray<int>& list);

}  // namespace TavIpLib::Photo
