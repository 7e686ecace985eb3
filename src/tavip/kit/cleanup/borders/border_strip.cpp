// A border consists of long black runs along the edge, and text of short ones. The search walks
// inwards in groups of eight lines, and the border ends where the runs become short, or where they
// fall to a small part of runs that spanned half the page.
#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include <tavip/kit/cleanup/borders/border_strip.h>
#include <tavip/kit/core/runs.h>

namespace Ostrem {
namespace {

constexpr int kGroupLines = 8;
constexpr int kLeastBlackShare = 5;  // one pixel in so many
constexpr int kDropRatio = 10;
constexpr int kWideBorderGroups = 5;  // the strip of a wider border gains a pixel for each group
constexpr int kSmallStrip = 16;

struct LineCounts {
  int black = 0;
  int runs = 0;
};

using GroupCounts = std::array<LineCounts, kGroupLines>;

int LargestRunMean(const GroupCounts& lines, int length) {
  int largest = 0;
  bool darkEnough = false;
  for (const LineCounts& line : lines) {
    if (line.runs > 0) largest = std::max(largest, line.black / line.runs);
    darkEnough |= line.black > length / kLeastBlackShare;
  }
  return darkEnough ? largest : 0;
}

// The groups from the edge to about the middle of the page.
struct GroupWalk {
  int first;
  int count;
  int step;
};

GroupWalk GroupsOf(const PageSide& side) {
  const tag_IMAGEREC& page = side.Page();
  const int middle = side.IsUpright() ? page.stride / 2 : page.height / (2 * kGroupLines);
  if (!side.IsFar()) return {0, middle, 1};
  const int first = (side.Extent() - 1) / kGroupLines;
  return {first, first - middle + (side.IsUpright() ? 1 : 0), -1};
}

// Tells when the runs of a border that is still dark have collapsed.
class DropDetector {
 public:
  explicit DropDetector(const PageSide& side) : m_side(side) {}

  bool Collapses(int mean) {
    m_largest = std::max(m_largest, mean);
    const int drop = m_largest / std::max(mean, 1);
    if (m_side.Length() / std::max(m_largest, 1) <= 2 && drop >= m_ratio) return true;
    // On the right, a drop that keeps coming close counts in the end.
    const bool close = m_side.Which() == Side::kRight && drop < m_ratio && 2 * drop >= m_ratio;
    m_ratio = close ? m_ratio - 1 : kDropRatio;
    return false;
  }

 private:
  const PageSide& m_side;
  int m_largest = 0;
  int m_ratio = kDropRatio;
};

struct BorderGroups {
  std::optional<int> first;
  std::optional<int> end;  // the group after its last; none when it goes on past the middle
};

BorderGroups FindBorderGroups(const PageSide& side, const tag_BORDERPARAMS& params) {
  const auto runMean = side.IsUpright() ? ColumnRunMean : RowRunMean;
  const int groupsToBegin = (params.edgeReach + kGroupLines / 2) / kGroupLines;
  const GroupWalk walk = GroupsOf(side);
  DropDetector drop(side);
  std::optional<int> first;
  for (int i = 0; i < walk.count && (first || i < groupsToBegin); ++i) {
    const int group = walk.first + i * walk.step;
    const int mean = runMean(side.Page(), group);
    const bool isBorder = mean > params.runThreshold;
    if (isBorder && !first) first = group;
    if (first && (!isBorder || drop.Collapses(mean))) return {first, group};
  }
  return {first, std::nullopt};
}

Depths DepthsOfGroup(const PageSide& side, int group) {
  const int start = group * kGroupLines;
  if (!side.IsFar()) return {start, start + kGroupLines - 1};
  return {std::max(side.DepthOf(start + kGroupLines - 1), 0), side.DepthOf(start)};
}

int GenerousInnerEdge(const PageSide& side, int endGroup) {
  const int allGroups = side.IsUpright() ? side.Page().stride : side.Extent() / kGroupLines;
  const int groupsFromEdge = side.IsFar() ? allGroups - endGroup : endGroup;
  const int allowance = groupsFromEdge > kWideBorderGroups ? groupsFromEdge : 0;
  return DepthsOfGroup(side, endGroup).inner + allowance;
}

int TightInnerEdge(const PageSide& side, int endGroup, int outerEdge) {
  const int start = endGroup * kGroupLines;
  return std::max(side.DepthOf(start + Outward(side.Which()) * (kGroupLines - 1)), outerEdge + 1);
}

Depths StripAround(const BorderGroups& groups, const PageSide& side,
                   const tag_BORDERPARAMS& params) {
  Depths strip{0, std::min(side.DepthOfReach(params.stripStartDepth), side.Extent() - 1)};
  if (!groups.first) return strip;
  const Depths first = DepthsOfGroup(side, *groups.first);
  strip.outer = first.outer;
  if (groups.end) {
    strip.inner = params.generous ? GenerousInnerEdge(side, *groups.end)
                                  : TightInnerEdge(side, *groups.end, strip.outer);
  } else if (side.IsFar()) {
    strip.inner = first.inner;
  }
  return strip;
}

Depths Limited(Depths strip, const PageSide& side, int maxDepth) {
  const int half = side.Extent() / 2;
  if (strip.Count() < kSmallStrip && strip.Count() > half) {
    strip = side.IsUpright() ? Depths{strip.inner - half + 1, strip.inner}
                             : Depths{strip.outer, strip.outer + half - 1};
  }
  const int deepest = side.DepthOfReach(maxDepth);
  if ((side.IsFar() ? strip.Count() : strip.inner) > maxDepth) strip.inner = deepest;
  if (strip.inner < strip.outer && maxDepth > 0) strip = {0, deepest};
  return strip;
}

}  // namespace

void FindBorderStrip(const PageSide& side, tag_BORDERPARAMS& params, tag_BORDERSIDE& border) {
  std::int16_t& maxDepth = Edge(params.maxDepth, side.Which());
  if (maxDepth <= 0 || maxDepth > side.Extent() / 2) maxDepth = ToCoordinate(side.Extent() / 2);

  const BorderGroups groups = FindBorderGroups(side, params);
  border.found = groups.first.has_value();
  border.strip = side.RectOf(Limited(StripAround(groups, side, params), side, maxDepth));
}

// A column's runs are measured from where its pixels change, so solid black costs no more than
// white.
int ColumnRunMean(const tag_IMAGEREC& page, int byteColumn) {
  const int columns = std::clamp(page.width - byteColumn * kGroupLines, 0, kGroupLines);
  const unsigned onPage = 0xFF00u >> columns & 0xFF;
  GroupCounts lines;
  unsigned above = 0;
  for (int y = 0; y <= page.height && columns > 0; ++y) {
    const unsigned black = y < page.height ? ~page.Row(y)[byteColumn] & onPage : 0;
    for (unsigned changes = black ^ above; changes != 0; changes &= changes - 1) {
      const int bit = std::countr_zero(changes);
      const bool starts = (black >> bit & 1) != 0;
      lines[bit].black += starts ? -y : y;
      lines[bit].runs += starts;
    }
    above = black;
  }
  return LargestRunMean(lines, page.height);
}

int RowRunMean(const tag_IMAGEREC& page, int group) {
  const int first = group * kGroupLines;
  GroupCounts lines;
  for (int y = first; y < std::min(first + kGroupLines, page.height - 1); ++y) {
    lines[y - first] = {CountBlackInRange(0, page.width, page.Row(y)),
                        CountRowRuns(0, page.width, page.Row(y))};
  }
  return LargestRunMean(lines, page.width);
}

}  // namespace Ostrem
