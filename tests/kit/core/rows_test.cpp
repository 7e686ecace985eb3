/*
 * Checks the routines that work on rows: finding runs of black, counting and searching, masking
 * through a row set, shifting, and the bit tables. Ranges take in their first column and leave out
 * their last, while the start and end of a run are both black pixels. The run check gets its
 * settings from zrm.ini.
 */
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include <tavip/kit/core/bit_tables.h>
#include <tavip/kit/core/run_checks.h>
#include <tavip/kit/core/runs.h>

#include "support/environment.h"
#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using Rows = KitTest;

tag_RUNLIST ModelRuns(const PixelGrid& grid, int from, int to) {
  tag_RUNLIST runs;
  for (int x = from; x < to; ++x) {
    if (!grid.IsBlack(x, 0)) continue;
    // A run that began before the range is cut: black from 3 to 8, seen from 5 up to 7, gives 5 to
    // 6.
    if (x == from || !grid.IsBlack(x - 1, 0)) runs.push_back({x, x, 5});
    runs.back().end = x;
  }
  return runs;
}

TEST_F(Rows, RunsSearchesAndCountsAgreeWithThePixelsInEveryRange) {
  constexpr int kWidth = 150;
  for (const int meanRun : {1, 6, 70}) {
    const PixelGrid grid = RandomGrid(kWidth, 1, meanRun, 0.5, meanRun);
    const auto page = Picture(grid);
    // At 0 the row has no bytes at all, so an empty range must not read one.
    for (int to = 0; to <= kWidth; ++to) {
      // No longer than the range, so that the sanitizer sees any step beyond it.
      const std::vector<std::uint8_t> row(page->pixels, page->pixels + BytesForPixels(to));
      for (int from = 0; from <= to; ++from) {
        const tag_RUNLIST expected = ModelRuns(grid, from, to);
        int black = 0;
        for (const tag_RUN& run : expected) black += run.Length();
        // Two entries are there beforehand, so the call has to replace them and not append.
        tag_RUNLIST runs(2);
        GetRowRuns(from, to, runs, row.data(), 5);
        ASSERT_EQ(runs, expected) << from << ".." << to;
        ASSERT_EQ(CountBlackInRange(from, to, row.data()), black);
        ASSERT_EQ(FirstBlackInRange(from, to, row.data()), black ? runs.front().start : -1);
        ASSERT_EQ(LastBlackInRange(from, to, row.data()), black ? runs.back().end : -1);
      }
    }
  }
}

TEST_F(Rows, ARowSetMasksRunsAndPixels) {
  const auto mask = Picture({".##.."});
  const auto page = Picture({"##.##", "#####"});
  const auto set = NewRowSet(*page);
  // Row 1 of the set is left as NewRowSet made it and counts as white: it yields no runs,
  // OrNotRowSet keeps the page's row 1 and OrRowSet blanks it.
  set->rows[0] = mask->pixels;
  // The right edge of the rectangle is left out here, so the run in a row of five black pixels
  // ends at 3.
  EXPECT_EQ(GetRectRuns(*page, WholePage(*page))[1], (tag_RUNLIST{{0, 3}}));
  EXPECT_EQ(GetRectRunsFromSet(*page, WholePage(*page), set.get()),
            (std::vector<tag_RUNLIST>{{{1, 1}}, {}}));

  const ScopedImage rest(CloneImage(page.Handle()));
  OrNotRowSet(*rest, *set);
  EXPECT_THAT(rest, LooksLike({"#..##", "#####"}));
  OrRowSet(*page, *set);
  EXPECT_THAT(page, LooksLike({".#...", "....."}));
}

TEST_F(Rows, TheRunCheckRedrawsOrComparesAndTheHistogramSkipsTheLastColumn) {
  const ScopedSettingsFolder folder;
  const auto page = Picture({"#.##.###"});
  std::uint32_t counts[3] = {9, 9, 9};
  EXPECT_EQ(RunLengthHistogram(page.Handle(), 0, 2, counts), kOk);
  // Without its last column the run from 5 to 7 has length 2. That makes one run of length 1, two
  // of length 2 and none of length 3, and the nines must be gone.
  EXPECT_THAT(counts, testing::ElementsAre(1, 2, 0));

  // Drawn, the runs give the page back; compared with it, they leave no difference.
  const std::pair<std::string_view, std::string_view> checks[] = {
      {"", "#.##.###"},
      {"NewIntrv=0", "#.##.###"},
      {"NewIntrv=4\nDrawIntrv=1", "#.##.###"},
      {"NewIntrv=0\nCheckIntrv=1", "#.##.###"},
      {"DrawIntrv=0", "#.##.###"},
      {"CheckIntrv=1", "........"},
      {"NewIntrv=2\nCheckIntrv=1", "........"},
      {"NewIntrv=3\nDrawIntrv=0\nCheckIntrv=1", "........"}};
  for (const auto& [settings, expected] : checks) {
    folder.Write("zrm.ini", fmt::format("[VIEW]\n{}\n", settings));
    const auto checked = Picture({"#.##.###"});
    EXPECT_EQ(CheckRowRuns(checked.Handle()), kOk);
    EXPECT_THAT(checked, LooksLike({expected})) << settings;
  }
}

TEST_F(Rows, ShiftsUseTheSpareRowsButNeverLeaveTheBuffer) {
  const auto page = Picture({"#.", ".#"});
  ShiftRowsDown(*page, 3);
  // The mark lies where row 3 comes back to, so shifting up has to overwrite it.
  SetBlackAt(*page, 1, 0);
  ShiftRowsUp(*page, 3);
  // Row 1 would land on row 16. Shifted up again it comes back white, while row 0 returns intact.
  ShiftRowsDown(*page, 15);
  EXPECT_THAT(page, LooksLike({"#.", ".#"}));
  ShiftRowsUp(*page, 15);
  EXPECT_THAT(page, LooksLike({"#.", ".."}));
}

// A zero bit is black. span[2][5] clears bits 2 to 4 counted from the left, 0x01 has seven zeros
// in front, and ten pixels leave six unused bits in their second byte, hence 0x3F.
static_assert(kMaskTables.span[2][5] == 0xC7 && kBitTables.leadingBlack[0x01] == 7 &&
              kBitTables.trailingBlack[0x80] == 7 && kBitReverse[0xC4] == 0x23 &&
              RowPadMask(10).mask == 0x3F && RowPadMask(16).mask == 0);

}  // namespace
}  // namespace Ostrem
