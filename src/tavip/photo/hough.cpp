// A progressive Hough transform. White pixels vote, in random order, for all the lines
// x cos t + y sin t = rho through them. As soon as a line has enough votes it is traced through the
// picture and its pixels are erased, so most pixels of a long line never have to vote.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include <tavip/photo/hough.h>
#include <tavip/photo/random.h>
#include <tavip/photo/tone.h>

namespace TavIpLib::Photo {
namespace {

constexpr int kDefaultStep = 2;
constexpr int kMaxStep = 32767;
constexpr double kMinLengthPerSide = 0.01;
constexpr double kMinLengthFactor = 1.3;
constexpr std::size_t kFirstPointCapacity = 5000;
constexpr std::uint8_t kVisited = 128;
constexpr int kVotesForLine = 100;

// These bound the work on noisy pictures.
constexpr int kMaxPoints = 400000;
constexpr int kMaxLines = 8000;
constexpr std::size_t kMaxSegments = 4000;

constexpr int kDegreesPerAngle = 2;
constexpr int kAngles = 180 / kDegreesPerAngle;
// One step of angle in radians, as a fraction.
constexpr int kAngleStepNumerator = 17;
constexpr int kAngleStepDenominator = 487;
constexpr std::int64_t kFixedOne = 1 << 16;
constexpr int kQuarters = 4;

// A unit vector, in fixed point like a line's distance.
struct Normal {
  std::int64_t cos;
  std::int64_t sin;
};

// The points with x * normal.cos + y * normal.sin = distance.
struct Line {
  Normal normal;
  std::int64_t distance;
};

const std::array<Normal, kAngles>& HoughTrigTable() {
  static const auto table = [] {
    std::array<Normal, kAngles> normals;
    for (int k = 0; k < kAngles; ++k) {
      const double radians = k * kDegreesPerAngle * std::numbers::pi / 180;
      normals[k] = {Truncate(std::cos(radians) * kFixedOne),
                    Truncate(std::sin(radians) * kFixedOne)};
    }
    return normals;
  }();
  return table;
}

class Accumulator {
 public:
  Accumulator(const RawImage& image, int step)
      : m_step(step),
        m_rhoCount((image.Width() + image.Height()) / step + 1),
        m_votes((2 * static_cast<std::size_t>(m_rhoCount) + 1) * kAngles) {}

  // Votes for the lines through `point`, and stops at the first that thereby has enough votes.
  std::optional<Line> Vote(RawPoint point) {
    const auto& normals = HoughTrigTable();
    for (int k = 0; k < kAngles; ++k) {
      const std::int64_t distance = point.x * normals[k].cos + point.y * normals[k].sin;
      const int rho = static_cast<int>(distance / kFixedOne) / m_step;
      if (++Votes(rho, k) == kVotesForLine) return TakeLine(rho, k);
    }
    return std::nullopt;
  }

 private:
  // No bin ever holds more than kVotesForLine.
  std::uint8_t& Votes(int rho, int angle) {
    return m_votes[static_cast<std::size_t>(m_rhoCount + rho) * kAngles + angle];
  }

  // The line at the centre of gravity of the bins around a peak, which are emptied.
  Line TakeLine(int peakRho, int peakAngle) {
    std::int64_t sum = 0;
    std::int64_t rhoSum = 0;
    std::int64_t angleSum = 0;
    for (int rho = peakRho - 1; rho <= peakRho + 1; ++rho) {
      for (int k = std::max(peakAngle - 1, 0); k <= std::min(peakAngle + 1, kAngles - 1); ++k) {
        const std::int64_t votes = std::exchange(Votes(rho, k), 0);
        sum += votes;
        rhoSum += votes * rho;
        angleSum += votes * k;
      }
    }

    // The fraction of an angle step is small enough to turn the normal to first order.
    const Normal normal = HoughTrigTable()[angleSum / sum];
    const auto turn = [&](std::int64_t component) {
      const std::int64_t divisor = kAngleStepDenominator * sum;
      return (component * (angleSum % sum) * kAngleStepNumerator + divisor / 2) / divisor;
    };
    const std::int64_t quarterSteps = (sum / 2 + kQuarters * rhoSum) / sum;
    return {{normal.cos - turn(normal.sin), normal.sin + turn(normal.cos)},
            m_step * quarterSteps * (kFixedOne / kQuarters)};
  }

  int m_step;
  int m_rhoCount;
  std::vector<std::uint8_t> m_votes;
};

// Where the line enters and leaves the picture; nothing when it passes by. `voter` lies on it.
std::optional<RawSegment> CrossPicture(const Line& line, RawPoint voter, int width, int height) {
  const auto [cos, sin] = line.normal;
  if (sin == 0) return RawSegment{{voter.x, 0}, {voter.x, height}};
  if (cos == 0) return RawSegment{{0, voter.y}, {width, voter.y}};

  const int leftY = Saturate(line.distance / sin);
  const int rightY = Saturate(line.distance / sin - width * cos / sin);
  const int topX = Saturate(line.distance / cos);
  const int bottomX = Saturate(line.distance / cos - height * sin / cos);
  std::vector<RawPoint> ends;
  if (IsInRange(leftY, 0, height)) ends.push_back({0, leftY});
  if (IsInRange(rightY, 0, height)) ends.push_back({width, rightY});
  if (IsInRange(topX, 0, width)) ends.push_back({topX, 0});
  if (ends.empty()) return std::nullopt;
  ends.push_back({bottomX, height});

  // A line through a corner of the picture meets two sides in the same point.
  const auto other = std::ranges::find_if(ends, [&](RawPoint end) { return end != ends.front(); });
  return RawSegment{ends.front(), other == ends.end() ? ends.front() : *other};
}

// One coordinate of a walk along a line.
class WalkAxis {
 public:
  WalkAxis(int from, int to)
      : m_position(from), m_span(std::abs(std::int64_t{to} - from) + 1), m_forward(to > from) {}

  int Position() const { return Saturate(m_position); }
  // How many values the coordinate takes on the way.
  std::int64_t Span() const { return m_span; }
  // Whether not even a neighbour of this or any later position lies in [0, extent).
  bool HasLeft(int extent) const { return m_forward ? m_position > extent : m_position < -1; }

  void Advance(std::int64_t steps) {
    m_progress += m_span;
    if (m_progress < steps) return;
    m_progress -= steps;
    m_position += m_forward ? 1 : -1;
  }

 private:
  std::int64_t m_position;
  std::int64_t m_span;
  std::int64_t m_progress = 0;
  bool m_forward;
};

// Blackens and returns the first pixel that is not black at `point` or to either side of it.
std::optional<RawPoint> TakePixel(RawImage& image, RawPoint point, RawPoint sideways) {
  for (const std::int64_t side : {0, -1, 1}) {
    const RawPoint at{Saturate(point.x + side * sideways.x), Saturate(point.y + side * sideways.y)};
    if (image.Contains(at.x, at.y) && std::exchange(*image.Pixel(at.x, at.y), kBlack) != kBlack) {
      return at;
    }
  }
  return std::nullopt;
}

}  // namespace

void HoughSegments(RawImage& image, RawArray<RawSegment>& segments, int step) {
  if (!IsWithinLimits(image)) return;
  ApplyGlobalThreshold(image, kAutomaticThreshold);
  segments.Clear();

  const int width = image.Width();
  const int minLength =
      Truncate(Truncate(image.LargerSide() * kMinLengthPerSide) * kMinLengthFactor);
  Accumulator accumulator(image, IsInRange(step, 1, kMaxStep) ? step : kDefaultStep);
  RawArray<int> indices;
  WhitePixelIndices(image, indices);
  Shuffle(indices);

  int points = 0;
  int lines = 0;
  for (const int index : indices) {
    std::uint8_t& level = image.Bytes()[index];
    if (level != kWhite) continue;

    const RawPoint point{index % width, index / width};
    if (const auto line = points++ > 0 ? accumulator.Vote(point) : std::nullopt) {
      ++lines;
      if (const auto path = CrossPicture(*line, point, width, image.Height())) {
        TraceSegments(image, segments, path->a, path->b, minLength);
      }
    }
    level = kVisited;
    if (points >= kMaxPoints || segments.size() >= kMaxSegments || lines >= kMaxLines) break;
  }
  if (points > 0) image.SetBilevel(false);
}

void WhitePixelIndices(const RawImage& image, RawArray<int>& list) {
  list.Clear();
  list.Reserve(kFirstPointCapacity);
  const std::uint8_t* levels = image.Row(0);
  for (int i = 0, count = image.PixelCount(); i < count; ++i) {
    if (levels[i] == kWhite) list.Push(i);
  }
}

void TraceSegments(RawImage& image, RawArray<RawSegment>& segments, RawPoint from, RawPoint to,
                   int minLength) {
  WalkAxis x(from.x, to.x);
  WalkAxis y(from.y, to.y);
  const std::int64_t steps = std::max(x.Span(), y.Span());
  const RawPoint sideways = y.Span() < x.Span() ? RawPoint{0, 1} : RawPoint{1, 0};

  RawPoint runStart;
  int runLength = 0;
  for (std::int64_t i = 0; i < steps; ++i, x.Advance(steps), y.Advance(steps)) {
    const RawPoint position{x.Position(), y.Position()};
    if (const auto taken = TakePixel(image, position, sideways)) {
      if (runLength++ == 0) runStart = *taken;
      continue;
    }
    if (runLength > std::max(minLength, 0)) segments.Push({runStart, position});
    runLength = 0;
    if (x.HasLeft(image.Width()) || y.HasLeft(image.Height())) break;
  }
}

}  // namespace TavIpLib::Photo
