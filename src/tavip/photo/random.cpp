// Four linear congruential streams, each rotated by a different number of bytes, so that the poor
// low bits of one are covered by the good high bits of another.
#include <array>
#include <bit>
#include <utility>

#include <tavip/photo/random.h>

namespace TavIpLib::Photo {
namespace {

constexpr std::uint32_t kStartState = 0x2545F491;
constexpr std::uint32_t kDrawLimit = 0x7FFFFFFF;

struct Stream {
  std::uint32_t multiplier;
  std::uint32_t addend;
  std::uint32_t state = kStartState;

  std::uint32_t Next() { return state = multiplier * state + addend; }
};

// A multiplier of 5 modulo 8 and an odd addend give each stream the full period.
constexpr std::array<Stream, 4> kFreshStreams = {
    {{1664525, 1013904223}, {22695477, 1}, {1103515245, 12345}, {69069, 362437}}};

thread_local std::array<Stream, 4> g_streams = kFreshStreams;

std::uint32_t NextMixed() {
  return g_streams[0].Next() ^ std::rotr(g_streams[1].Next(), 8) ^
         std::rotl(g_streams[2].Next(), 16) ^ std::rotl(g_streams[3].Next(), 8);
}

}  // namespace

std::int64_t Random(int count) {
  std::int64_t draw = kDrawLimit;
  while (draw == kDrawLimit) draw = NextMixed() & kDrawLimit;
  return draw * count / kDrawLimit;
}

void Shuffle(RawArray<int>& list) {
  g_streams = kFreshStreams;
  for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
    std::swap(list[i], list[Random(i + 1)]);
  }
}

}  // namespace TavIpLib::Photo
