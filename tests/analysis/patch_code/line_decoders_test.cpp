/*
 * Feeds the patch code decoders single lines made of black and white widths and checks the code
 * each returns. RecordOf turns the widths into the record of running edges that the decoders read,
 * from the left for a row and from the bottom for a column. The decoders for rows and for columns
 * must agree on the same widths, while the main, old and fixed families may differ from one
 * another. The search structure carries the place of the last code from line to line, so a test
 * starts a new one wherever lines are unrelated.
 */
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include <tavip/analysis/patch_code/line_decoders.h>

namespace TavIpLib {
namespace {

// At 300 dpi noise is up to 6 pixels wide and the margin 15.
constexpr int kDpi = 300;
constexpr int N = 24;
constexpr int W = 60;

// White and black in turn, in reading order, beginning and ending with white.
using Widths = std::vector<int>;

std::vector<std::int32_t> RecordOf(const Widths& widths, bool vertical) {
  // The record starts with its own length in bytes and a zero, and the edges follow. The widths
  // 50, 24, 30 give 20, 0, 50, 74, 104 as a row and 20, 0, 30, 54, 104 as a column.
  std::vector<std::int32_t> record{static_cast<int>(widths.size() + 2) * 4, 0};
  if (vertical) {
    std::partial_sum(widths.begin(), widths.end(), std::back_inserter(record));
  } else {
    std::partial_sum(widths.rbegin(), widths.rend(), std::back_inserter(record));
  }
  return record;
}

TavPatchStruct NewSearch() {
  return {.minBar = 18, .maxBar = 90, .extentStart = -1, .extentEnd = -1, .vStep = 12, .hStep = 12};
}

TEST(PatchLineDecoders, ReadRowsAndColumnsAlike) {
  const struct {
    const char* name;
    // The expected codes are the bars read as bits, a wide bar being 1 and the first bar the
    // highest: narrow, wide, narrow, wide is 0101, or 5. Specks and cracks split a width without
    // changing its sum, as 10 + 4 + 10 is still 24 and 30 + 6 + 24 still 60.
    Widths widths;
    int main;
    int old;
    int fixed;
  } cases[] = {
      {"T", {50, N, N, W, N, N, N, W, 50}, 5, 5, 5},
      {"2", {50, W, N, N, N, N, N, W, 50}, 9, 9, 9},
      {"3", {50, W, N, N, N, W, N, N, 50}, 10, 10, 10},
      {"not T, 2 or 3", {50, N, N, W, N, N, N, N, 50}, 4, 0, 4},
      {"begins with two wide bars", {50, W, N, W, N, N, N, N, 50}, 0, 0, 12},
      {"enlarged", {50, 35, 35, 88, 35, 35, 35, 88, 50}, 5, 5, 0},
      {"three bars", {50, N, N, W, N, N, 500}, 0, 0, 0},
      {"white on black", {50, 200, N, N, W, N, N, N, W, 200, 50}, 0, 0, 0},
      {"first bar in the margin", {14, N, N, W, N, N, N, W, 50}, 0, 0, 0},
      {"a speck in a gap", {50, N, N, W, 10, 4, 10, N, N, W, 50}, 5, 5, 5},
      {"a large speck in a gap", {50, N, N, W, 10, 5, 9, N, N, W, 50}, 0, 5, 5},
      {"a crack in a bar", {50, N, N, 30, 6, 24, N, N, N, W, 50}, 5, 5, 5},
      {"close after a black edge", {50, 200, N, N, N, W, N, N, N, W, 50}, 5, 5, 5},
      {"after a bar of its own width", {50, N, N, N, N, W, N, N, N, W, 50}, 5, 5, 2},
      {"after a wide gap", {50, N, N, W, 80, W, N, N, N, W, N, N, 50}, 10, 10, 10},
      {"other print follows", {50, W, N, N, N, W, N, N, N, W, 50}, 10, 10, 10},
      {"empty", {500}, 0, 0, 0},
  };
  for (const auto& [name, widths, main, old, fixed] : cases) {
    SCOPED_TRACE(name);
    const auto row = RecordOf(widths, true);
    const auto column = RecordOf(widths, false);
    TavPatchStruct patch = NewSearch();
    int hints = 0;
    EXPECT_EQ(DecodePatchLine(row, kDpi, &patch, true), main);
    // The main decoder has written the place of the row's code into the structure, and the column
    // would be held to it.
    patch = NewSearch();
    EXPECT_EQ(DecodePatchLine(column, kDpi, &patch, false), main);
    EXPECT_EQ(DecodePatchRowOld(row, kDpi, &hints, &patch), old);
    EXPECT_EQ(DecodePatchColumnOld(column, kDpi, &patch), old);
    EXPECT_EQ(DecodePatchRowFixed(row, kDpi, &hints), fixed);
    EXPECT_EQ(DecodePatchColumnFixed(column, kDpi), fixed);
  }
}

TEST(PatchLineDecoders, TheMainOneKeepsWithinAStepOfThePreviousLine) {
  for (const bool vertical : {true, false}) {
    const auto decode = [&](int shift, TavPatchStruct& patch) {
      // The shift is taken off the far end again, so the line stays 390 long. The bars and gaps
      // span 240, beginning at 100 from the left or 50 from the bottom.
      const Widths widths{100 + shift, W, N, N, N, W, N, N, 50 - shift};
      return DecodePatchLine(RecordOf(widths, vertical), kDpi, &patch, vertical);
    };
    TavPatchStruct patch = NewSearch();
    ASSERT_EQ(decode(0, patch), 10);
    EXPECT_EQ(patch.extentStart, vertical ? 100 : 50);
    EXPECT_EQ(patch.extentEnd, patch.extentStart + 240);
    EXPECT_EQ(patch.barWidth, N);

    // The step is 12, so a shift of 13 is refused and one of 12 accepted. Refused lines leave the
    // kept place alone, or the last shift would be measured from 40.
    EXPECT_EQ(decode(-13, patch), 0);
    EXPECT_EQ(decode(40, patch), 0);
    EXPECT_EQ(decode(-12, patch), 10);
  }
}

TEST(PatchLineDecoders, RowsHintAtHorizontalBars) {
  const auto row = RecordOf({50, 120, 200, 119, 200, N, N, W, 80, N, 50}, true);
  TavPatchStruct patch = NewSearch();
  int hints = 1;
  DecodePatchRowOld(row, kDpi, &hints, &patch);
  // Hints are added to the count passed in, so the caller has to set its starting value.
  EXPECT_EQ(hints, 3);
  DecodePatchRowFixed(row, kDpi, &hints);
  EXPECT_EQ(hints, 5);
}

TEST(PatchLineDecoders, TheFixedOneReadsOnlyTheTopOfAColumn) {
  // The white above the bars is 900 pixels, or three inches, which is still read; at 945 the bars
  // are out of reach. An empty record gives no code.
  EXPECT_EQ(DecodePatchColumnFixed(RecordOf({900, N, N, W, N, N, N, W, 9, 9, 9}, false), kDpi), 5);
  EXPECT_EQ(DecodePatchColumnFixed(RecordOf({945, N, N, W, N, N, N, W, 9, 9, 9}, false), kDpi), 0);
  EXPECT_EQ(DecodePatchColumnFixed({}, kDpi), 0);
}

}  // namespace
}  // namespace TavIpLib
