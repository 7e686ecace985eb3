/*
 * Measures a page with the same row scan, run filter and clump counter as despeckle mode, but goes
 * through all rows of the area instead of stopping at the first failed test. Each row's kept black
 * feeds both the counter and the clump text, so the two agree on where a clump ends. The text is
 * copied to the caller's buffer last.
 */
#include <algorithm>
#include <string>

#include <tavip/analysis/blank/legacy_page.h>
#include <tavip/analysis/common/status.h>
#include <tavip/platform/runtime/rounding.h>

namespace TavIpLib {
namespace {

// The text that describes the clumps of a page.
class ClumpText {
 public:
  void AddInkedRow(int black) { Append(m_streak, ',', std::to_string(black)); }

  // Inked rows 10 to 12 with 40, 42 and 39 black pixels give "13;40,42,39". A streak too short for
  // a clump is dropped, or its rows would run into the next one.
  void EndStreak(int row, bool isClump) {
    if (isClump) Append(m_text, ':', std::to_string(row) + ';' + m_streak);
    m_streak.clear();
  }

  // Returns the length of what fits.
  int CopyTo(std::span<char> buffer) const {
    if (buffer.empty()) return 0;
    // std::string::copy writes no terminator, so one place is kept for it: a buffer of 8 takes at
    // most 7 characters.
    const std::size_t length = m_text.copy(buffer.data(), buffer.size() - 1);
    buffer[length] = '\0';
    return static_cast<int>(length);
  }

 private:
  static void Append(std::string& list, char separator, const std::string& item) {
    if (!list.empty()) list += separator;
    list += item;
  }

  std::string m_streak;
  std::string m_text;
};

LegacyBlankStats Measure(const LegacyPage& page, const LegacyBlankParams& params, ClumpText& text) {
  const RunRows32 rows = page.FetchRows();
  const ScanArea area = page.AreaInside(params);
  LegacyBlankStats stats{
      .Lines = static_cast<int>(area.Height()), .HDPI = page.Info().xdpi, .VDPI = page.Info().ydpi};
  if (params.AutoDespeckle) {
    stats.DirtyLines = CountDirtyRows(rows, area, page.Across(params.NoiseSize), stats.Lines);
  }
  stats.AutoDespeckleActivated = stats.DirtyLines >= area.DustyRowCount();

  // AutoDespeckle is tested again because an area of under four rows has a threshold of 0, which
  // DirtyLines reaches even when nothing was counted.
  const KeptRuns runs(page, params, params.AutoDespeckle && stats.AutoDespeckleActivated);
  const std::int64_t lastBin = std::ssize(stats.Histogram) - 1;
  ClumpCounter clumps(page.Across(params.LineNoiseLevel), page.Down(params.MinClumpLength));
  std::int64_t transitions = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    const int black = runs.SumBlack(rows.Transitions(y), [&](int length) {
      transitions += 2;
      // At 200 dpi a run of 30 pixels goes to bin 15, and one of 250 would be 125 and goes to bin
      // 101.
      ++stats.Histogram[std::min(std::int64_t{length} * 100 / stats.HDPI, lastBin)];
      return true;
    });
    const bool endsClump = clumps.AddRow(black);
    if (clumps.IsInked(black)) {
      text.AddInkedRow(black);
    } else {
      text.EndStreak(y, endsClump);
    }
  }

  stats.ClumpTestPassed = clumps.Count() <= params.MaxClumps;
  stats.Clumps = clumps.Count();
  stats.TransitionsTestPassed = transitions <= area.Height() * params.MaxTransitions;
  stats.Transitions = Tavrenna::Saturate<int>(transitions);
  return stats;
}

}  // namespace

int MeasureBlankPageStats(const TavmPageStruct* page, const LegacyBlankParams& params,
                          LegacyBlankStats& results, std::span<char> text) {
  // Cleared before anything can fail; `results` is assigned again only once Measure has returned.
  results = {};
  if (!text.empty()) text.front() = '\0';

  return ResultOrStatus([&] {
    const LegacyPage legacyPage(page, kBlankStatsBadTags);
    if (legacyPage.IsTooLarge()) return kBlankStatsTooLarge;
    const ScanArea area = legacyPage.AreaInside(params);
    if (area.Height() <= 0) return kBlankStatsNoRows;
    if (area.Width() <= 0) return kBlankStatsNoColumns;

    ClumpText clumps;
    results = Measure(legacyPage, params, clumps);
    return clumps.CopyTo(text);
  });
}

}  // namespace TavIpLib
