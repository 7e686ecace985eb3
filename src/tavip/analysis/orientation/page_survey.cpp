/*
 * Sorts a page's blobs into characters and other marks, and measures how the text lies across its
 * rows and columns. ClassifyBlob runs once per blob and adds each character to one of three size
 * classes in the PageSurvey that the steps share. PickDominantClass then copies the fullest class
 * into the statistics, so it has to wait for the last blob. ScanPageBorders needs no blobs: it
 * reads the page's runs and fills in the borders, blank lines and quarter weights.
 */
#include <algorithm>
#include <cstdint>

#include <tavip/analysis/orientation/page_survey.h>
#include <tavip/platform/runtime/rounding.h>

namespace TavIpLib {

using Tavrenna::Saturate;

namespace {

constexpr std::size_t kMaxBoxes = 2999;

// Sizes as parts of the page's own.
constexpr int kNoiseAreaPart = 100'000;
constexpr int kHugePart = 10;
constexpr int kLargePart = 50;
constexpr int kMediumPart = 175;
constexpr int kOuterMarginPart = 10;
constexpr int kBusiestLinePart = 50;

// The shape of a character.
constexpr int kMinSide = 2;
constexpr int kMaxSideRatio = 10;
constexpr int kMinFillPercent = 15;
constexpr int kMaxRunsIn100Rows = 400;
constexpr int kShortRunsIn100Pixels = 35;
constexpr int kMinOwnInkPercent = 90;
constexpr int kMaxBandDepth = 10;

// A line with no more transitions than this crosses no text.
constexpr int kMaxBlankTransitions = 20;

std::int64_t Percent(std::int64_t part, std::int64_t whole) {
  return part * 100 / whole;
}

void Accumulate(int& sum, int value) {
  sum = Saturate<int>(std::int64_t{sum} + value);
}

// The pixels that the runs [start, end) and [from, to) have in common.
int Overlap(int start, int end, int from, int to) {
  return std::max(std::min(end, to) - std::max(start, from), 0);
}

// The index of the first run that ends after column x. Without branches, because in text their
// outcome is as good as random, and this runs for every row of every character.
std::size_t FirstRunEndingAfter(std::span<const std::uint16_t> row, int x) {
  if (row.empty()) return 0;
  std::size_t first = 0;
  // Halves the number of runs still in question, stepping by whole start and end pairs. With {2,5,
  // 9,12, 20,30} and x = 12, middle is 2, then 4; the ends 5 and 12 are both passed, as an end
  // lies just after its run, and the answer is index 4.
  for (std::size_t count = row.size() / 2; count > 1; count -= count / 2) {
    const std::size_t middle = first + count / 2 * 2;
    first = row[middle - 1] <= x ? middle : first;
  }
  // The one run left is still untested. If it too ends by x, the result is row.size(), at which
  // the caller's loop does not start.
  return first + (row[first + 1] <= x ? 2 : 0);
}

int WidthOf(const BLOB_INFO& blob) {
  return blob.right - blob.left + 1;
}

int HeightOf(const BLOB_INFO& blob) {
  return blob.bottom - blob.top + 1;
}

bool HasShortRuns(const BLOB_INFO& blob) {
  return Percent(blob.runCount, blob.blackCount) > kShortRunsIn100Pixels;
}

// The count that takes a blob whose shape is not a character's; otherwise null.
int* CountOfOddShape(const BLOB_INFO& blob, const PAGE_INFO& page, ROTATION_STATS& stats) {
  const int width = WidthOf(blob);
  const int height = HeightOf(blob);
  const std::int64_t area = std::int64_t{width} * height;
  if (width > page.width / kHugePart || height > page.height / kHugePart) {
    return &stats.HugeBlobCount;
  }
  if (width / height > kMaxSideRatio || height / width > kMaxSideRatio) {
    return &stats.QueerBlobCount;
  }
  // Blobs one pixel wide or high must stop here, since MeasureBlobBands gives them all zero and
  // ClassifyBlob may divide by that total.
  if ((width <= stats.NoiseWidth && height <= stats.NoiseHeight) || area <= stats.NoiseArea ||
      width < kMinSide || height < kMinSide) {
    return &stats.NoiseCount;
  }
  if (Percent(blob.blackCount, area) < kMinFillPercent) return &stats.ThinBlobCount;
  // More than four runs a row on average. Blobs of very short runs are spared here, because
  // ClassifyBlob tests them against the other ink in their box.
  if (Percent(blob.runCount, height) > kMaxRunsIn100Rows && !HasShortRuns(blob)) {
    return &stats.TransBlobCount;
  }
  return nullptr;
}

// On a page of 2550 by 3300 pixels, a blob is large from 52 wide or 66 high, and medium from 15
// wide or 18 high. Large is tested first, because such a blob exceeds the medium limits too.
int SizeClassOf(const BLOB_INFO& blob, const PAGE_INFO& page) {
  const auto exceeds = [&](int part) {
    return WidthOf(blob) > page.width / part || HeightOf(blob) >= page.height / part;
  };
  if (exceeds(kLargePart)) return kLargeChars;
  return exceeds(kMediumPart) ? kMediumChars : kSmallChars;
}

void RecordBox(PageSurvey& survey, const RotationBox& box) {
  if (survey.listsBoxes && survey.stats.boxes.size() < kMaxBoxes) survey.stats.boxes.push_back(box);
  ++survey.stats.AllCharCount;
}

void AddCharacter(const BLOB_INFO& blob, const BlobBands& ink, CharClassStats& chars) {
  ++chars.CharCount;
  Accumulate(chars.CharHeight, HeightOf(blob));
  Accumulate(chars.CharWidth, WidthOf(blob));
  Accumulate(chars.CharTrans, blob.runCount);
  Accumulate(chars.CharArea, blob.blackCount);
  Accumulate(chars.CharJoins, blob.mergeCount);
  Accumulate(chars.JoinArea, blob.mergedBlack);
  chars.LeftCharCount += ink.left > ink.right;
  chars.RightCharCount += ink.left < ink.right;
  chars.CenterCharCount += ink.left == ink.right;
  chars.TopCharCount += ink.top > ink.bottom;
  chars.BottomCharCount += ink.top < ink.bottom;
  chars.VCenterCharCount += ink.top == ink.bottom;
}

// How the text lies across the rows, or across the columns.
struct TextSpread {
  int first = 0;
  int last = 0;
  int blankLines = 0;
  int firstQuarterWeight = 0;
  int lastQuarterWeight = 0;
};

TextSpread MeasureSpread(const RunRows16& lines, int lineLength) {
  const auto transitions = [&](int line) {
    return static_cast<int>(lines.Transitions(line).size());
  };
  const auto isBlank = [&](int line) { return transitions(line) <= kMaxBlankTransitions; };
  const int count = lines.LineCount();

  // Of 3300 lines, the search starts at 330 and 2969 and moves inward over blank lines, but not
  // past the middle, so a wholly blank page still ends with first <= last.
  TextSpread text{.first = count / kOuterMarginPart, .last = count - count / kOuterMarginPart - 1};
  while (text.first < count / 2 && isBlank(text.first)) ++text.first;
  while (text.last > count / 2 && isBlank(text.last)) --text.last;

  TransitionBins firstBins{};
  TransitionBins lastBins{};
  const int binCount = std::ssize(firstBins);
  const int busiest = std::max(lineLength / kBusiestLinePart, 1);
  const int quarter = (text.last - text.first) / 4;
  for (int line = text.first; line <= text.last; ++line) {
    text.blankLines += isBlank(line);
    // For lines of 2550 pixels busiest is 51: 24 transitions give 5 * 24 / 51, bin 2, while 51 or
    // more would give 5 or higher, hence the clamp.
    const int bin = std::min(binCount * transitions(line) / busiest, binCount - 1);
    if (line <= text.first + quarter) {
      ++firstBins[bin];
    } else if (line >= text.last - quarter) {
      ++lastBins[bin];
    }
  }
  text.firstQuarterWeight = WeighTransitionBins(firstBins);
  text.lastQuarterWeight = WeighTransitionBins(lastBins);
  return text;
}

}  // namespace

PageSurvey::PageSurvey(const PAGE_INFO& info, const RunRows16& pageRows, bool withBoxes)
    : page(info), rows(pageRows), listsBoxes(withBoxes) {
  // A page of 2550 by 3300 gives 84, so a blob of 6 by 14 is still noise. The product needs 64
  // bits, as two sides near 65,535 would overflow an int.
  stats.NoiseArea = Saturate<int>(std::int64_t{page.width} * page.height / kNoiseAreaPart);
  stats.BorderRight = page.width - 1;
  stats.BorderBottom = page.height - 1;
}

BlobBands MeasureBlobBands(const RunRows16& rows, int top, int left, int bottom, int right) {
  BlobBands ink;
  if (right == left || bottom == top) return ink;
  const int across = std::min((right - left) / 4, kMaxBandDepth);
  const int down = std::min((bottom - top + 2) / 4, kMaxBandDepth);

  for (int y = top; y <= bottom; ++y) {
    const std::span<const std::uint16_t> row = rows.Transitions(y);
    int hits = 0;
    // Starts past the runs wholly left of the box, and Overlap trims those that cross its edges.
    // The + 1 turns the inclusive bounds into the half-open ones of the runs.
    for (std::size_t i = FirstRunEndingAfter(row, left); i < row.size() && row[i] <= right;
         i += 2) {
      hits += Overlap(row[i], row[i + 1], left, right + 1);
      ink.left += Overlap(row[i], row[i + 1], left, left + across + 1);
      ink.right += Overlap(row[i], row[i + 1], right - across, right + 1);
    }
    if (y <= top + down) {
      ink.top += hits;
    } else if (y >= bottom - down) {
      ink.bottom += hits;
    }
    ink.total += hits;
  }
  return ink;
}

int ClassifyBlob(const BLOB_INFO& blob, PageSurvey& survey) {
  ++survey.stats.BlobCount;
  if (int* const count = CountOfOddShape(blob, survey.page, survey.stats)) {
    ++*count;
    return kNextBlob;
  }

  const BlobBands ink = MeasureBlobBands(survey.rows, blob.top, blob.left, blob.bottom, blob.right);
  // The total includes other blobs' pixels: a blob of short runs that owns 80 of the 100 black
  // pixels in its box is below 90 percent and is no character.
  if (HasShortRuns(blob) && Percent(blob.blackCount, ink.total) < kMinOwnInkPercent) {
    ++survey.stats.SpottedBlobCount;
    return kNextBlob;
  }

  const int sizeClass = SizeClassOf(blob, survey.page);
  RecordBox(survey, {{blob.left, blob.top, blob.right, blob.bottom}, sizeClass});
  AddCharacter(blob, ink, survey.classes[sizeClass]);
  return kNextBlob;
}

void PickDominantClass(PageSurvey& survey) {
  const auto count = [&](int sizeClass) { return survey.classes[sizeClass].CharCount; };
  int dominant = count(kMediumChars) > count(kLargeChars) ? kMediumChars : kLargeChars;
  // With 300 small, 300 medium and 40 large, medium beats large and small fails to beat medium.
  // Without characters all counts are 1, and large is entered with a CharCount of 1.
  if (count(kSmallChars) > count(dominant)) dominant = kSmallChars;
  survey.stats.CharCategory = dominant;
  survey.stats.chars = survey.classes[dominant];
}

void ScanPageBorders(PageSurvey& survey, const RunRows16& rows, const RunRows16& columns) {
  ROTATION_STATS& stats = survey.stats;
  const TextSpread down = MeasureSpread(rows, survey.page.width);
  stats.BorderTop = down.first;
  stats.BorderBottom = down.last;
  // Added to the initial 1 and not assigned, so that FindDirection can divide by the sum of both
  // counts even when no line is blank.
  stats.BlankLinesH += down.blankLines;
  stats.TransHTop = down.firstQuarterWeight;
  stats.TransHBottom = down.lastQuarterWeight;

  const TextSpread across = MeasureSpread(columns, survey.page.height);
  stats.BorderLeft = across.first;
  stats.BorderRight = across.last;
  stats.BlankLinesV += across.blankLines;
  stats.TransVLeft = across.firstQuarterWeight;
  stats.TransVRight = across.lastQuarterWeight;

  if (survey.listsBoxes) {
    RecordBox(survey, {{across.first, down.first, across.last, down.last}, kBorderBox});
  }
}

// Each term rounds down by itself: {40, 8, 9, 10, 20} gives 1 + 8 + 2 + 3 + 5 + 20 = 39. The
// leading 1 keeps the divisor in ScoreHalfTurn above zero.
int WeighTransitionBins(const TransitionBins& bins) {
  return 1 + bins[0] / 5 + bins[1] / 4 + bins[2] / 3 + bins[3] / 2 + bins[4];
}

}  // namespace TavIpLib
