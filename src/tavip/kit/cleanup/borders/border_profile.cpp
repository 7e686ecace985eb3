// The border is approached from the inside of its strip, so that white flecks within it do not end
// it. That takes print within the strip for border too; it shows as a leap in the profile, and from
// there on the border is measured from the outside as well.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include <tavip/kit/cleanup/borders/border_profile.h>

namespace Ostrem {
namespace {

constexpr int kLeap = 10;          // a larger change of depth is not the border's own
constexpr int kLeapSpan = 3;       // ... within this many positions
constexpr int kCornerMargin = 10;  // no notch is looked for this near to the ends
constexpr int kNotchLeadIn = 3;    // a notch is measured from this far inside the border
constexpr int kNotchWhite = 3;     // so many white pixels part the print from the border
constexpr int kSmoothingOffsets[] = {-10, -5, 0, 5, 10};

int LastBorderDepth(const PageSide& side, int position, const Depths& strip, int profileReach) {
  int depth = strip.inner;
  if (side.IsBlack(position, depth)) {
    while (depth + 1 < strip.inner + profileReach && side.IsBlack(position, depth + 1)) ++depth;
  } else {
    while (depth > strip.outer && !side.IsBlack(position, depth)) --depth;
  }
  return depth;
}

// The depth at which the first white gap within `depths` begins.
std::optional<int> FindWhiteGap(const PageSide& side, int position, const Depths& depths) {
  int white = 0;
  for (int depth = depths.outer; depth <= depths.inner; ++depth) {
    white = side.IsBlack(position, depth) ? 0 : white + 1;
    if (white == kNotchWhite) return depth - kNotchWhite + 1;
  }
  return std::nullopt;
}

void RemeasureNotches(const PageSide& side, const Depths& strip, std::span<std::int16_t> profile) {
  bool inNotch = false;
  int before = 0;
  for (int i = kCornerMargin; i < std::ssize(profile) - kCornerMargin; ++i) {
    if (!inNotch) {
      before = profile[i - kLeapSpan];
      inNotch = profile[i] - before > kLeap;
      continue;
    }
    const Depths suspect{strip.outer + std::max(before - kNotchLeadIn, 0),
                         side.DepthOfReach(profile[i])};
    if (const std::optional<int> gap = FindWhiteGap(side, i, suspect)) {
      profile[i] = ToCoordinate(std::max(side.ReachOf(*gap - 1 - strip.outer), 0));
    }
    inNotch = profile[i] - profile[i + kLeapSpan] <= kLeap || profile[i] - before >= kLeap;
  }
}

int MeanAround(std::span<const std::int16_t> profile, int centre) {
  int sum = 0;
  int count = 0;
  for (const int offset : kSmoothingOffsets) {
    if (centre + offset < 0 || centre + offset >= std::ssize(profile)) continue;
    sum += profile[centre + offset];
    ++count;
  }
  return sum / count;
}

}  // namespace

void TraceBorderProfile(const PageSide& side, const tag_BORDERPARAMS& params,
                        tag_BORDERSIDE& border) {
  if (!border.found) return;
  const Depths strip = side.DepthsOf(border.strip);
  for (int i = 0; i < side.Length(); ++i) {
    const int depth = LastBorderDepth(side, i, strip, params.profileReach);
    border.profile[i] = ToCoordinate(side.ReachOf(depth));
  }
  if (params.removePeaks) FlattenProfilePeaks(border.profile, kLeap);
  if (params.generous) RemeasureNotches(side, strip, border.profile);
  border.width = ToCoordinate(ProfileBorderWidth(border.profile));
}

void FlattenProfilePeaks(std::span<std::int16_t> profile, int threshold) {
  constexpr std::size_t kNoPeak = 0;
  std::size_t peak = kNoPeak;
  for (std::size_t i = 1; i < profile.size(); ++i) {
    const int rise = profile[i] - profile[i - 1];
    if (peak == kNoPeak) {
      if (rise > threshold) peak = i;
    } else if (-rise > threshold && std::abs(profile[i] - profile[peak - 1]) <= threshold) {
      std::ranges::fill(profile.subspan(peak, i - peak), 0);
      peak = kNoPeak;
    }
  }
  if (peak != kNoPeak && profile.back() - profile[peak - 1] > threshold) {
    std::ranges::fill(profile.subspan(peak), 0);
  }
}

int ProfileBorderWidth(std::span<std::int16_t> profile) {
  if (profile.empty()) return 0;
  const std::vector<std::int16_t> measured(profile.begin(), profile.end());
  for (int i = 0; i < std::ssize(profile); ++i) {
    profile[i] = std::max(measured[i], ToCoordinate(MeanAround(measured, i)));
  }
  return std::ranges::min(profile);
}

}  // namespace Ostrem
