// Area mode asks three things of a blank page: few transitions, few clumps, and little black.
// Despeckle mode drops the last, and in its place leaves specks and very long runs out of the
// other two, as blank_measure.cpp does.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

#include <fmt/printf.h>

#include <tavip/analysis/blank/legacy_page.h>
#include <tavip/analysis/common/status.h>
#include <tavip/platform/system/debug_output.h>
#include <tavip/platform/system/settings.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

// Counted in characters after formatting; what lies beyond is cut off, line end included.
constexpr std::size_t kMaxMessageLength = 512;
// In hundredths of an inch, so 50 pixels at 200 dpi. It holds on all four sides, since area mode
// reads no margin keys.
constexpr int kAreaModeMargin = 25;
constexpr int kMaxSetting = 2000;
constexpr double kPerMille = 1000.0;

int ReadKey(const char* key, int fallback) {
  return GetProfileInt("Quillmark", key, fallback);
}

// A value below `least` is taken for a mistake and gives the default.
int ReadLimitedKey(const char* key, int fallback, int least = 0, int most = kMaxSetting) {
  // With a default of 4 and `least` at 1, a stored 0 gives 4, while 5000 is cut to 2000 rather
  // than replaced.
  const int value = ReadKey(key, fallback);
  return value < least ? fallback : std::min(value, most);
}

int DefaultBlackPerMille(int sensitivity) {
  constexpr int kBySensitivity[] = {0, 5, 10, 100, 450};
  const bool known = sensitivity >= 0 && sensitivity < std::ssize(kBySensitivity);
  return known ? kBySensitivity[sensitivity] : 0;
}

const char* OnOrOff(int setting) {
  return setting ? "ON" : "OFF";
}

class LegacyDetector {
 public:
  void Init(int sensitivity) {
    // The old run must end before m_areaMode and m_logOn are read anew, because Done uses both to
    // decide whether to write a summary.
    if (m_initialized) Done();
    m_initialized = true;
    m_areaMode = ReadKey("OriginalBlankDetection", 1) != 0;
    if (m_areaMode) {
      ReadAreaSettings(sensitivity);
    } else {
      ReadDespeckleSettings();
    }
  }

  // Also reached without Init, through ReadLegacyBlankSettings. It leaves m_areaMode as it is, so
  // such a call does not change which detector IsBlank runs.
  void ReadDespeckleSettings() {
    // Only 1 turns the log on here, whereas area mode takes any value but 0.
    m_logOn = ReadKey("BlankPageLog", 0) == 1;
    m_params.AutoDespeckle = ReadKey("AutoDespeckle", 1) != 0;
    m_params.BlackRunReject = ReadKey("BlackRunReject", 1) != 0;
    // The cap is one below kMaxSetting so that NoiseSize + 1, the lower bound of the next clamp,
    // cannot pass its upper bound, as std::clamp requires. With a NoiseSize of 60, a MaxBlackRun
    // of 50 becomes 61.
    m_params.NoiseSize = ReadLimitedKey("NoiseSize", 1, 0, kMaxSetting - 1);
    m_params.MaxBlackRun =
        std::clamp(ReadKey("MaxBlackRun", 50), m_params.NoiseSize + 1, kMaxSetting);
    m_params.TopMargin = ReadLimitedKey("TopMargin", 0);
    m_params.BottomMargin = ReadLimitedKey("BottomMargin", 0);
    m_params.LeftMargin = ReadLimitedKey("LeftMargin", 25);
    m_params.RightMargin = ReadLimitedKey("RightMargin", 25);
    m_params.MaxTransitions = ReadLimitedKey("MaxTransitions", 6);
    m_params.MaxClumps = ReadLimitedKey("MaxClumps", 0);
    m_params.MinClumpLength = ReadLimitedKey("MinClumpLength", 4, 1);
    m_params.LineNoiseLevel = ReadLimitedKey("LineNoiseLevel", 4);
    m_pageCount = 0;
    m_blankCount = 0;
    LogDespeckleSettings();
  }

  bool IsBlank(const TavmPageStruct* page) {
    const LegacyPage legacyPage(page, ERR_OUT_OF_MEMORY);
    return m_areaMode ? DetectLegacyBlankArea(legacyPage) : DetectLegacyBlankDespeckle(legacyPage);
  }

  void Done() {
    m_initialized = false;
    if (m_areaMode) return;
    Log("\r\nBlank Page Detection Done!  %ld out of %ld pages blank.\r\n", m_blankCount,
        m_pageCount);
  }

 private:
  // The file is open only while a message is written, so that it can be read or removed at any
  // time. A log that cannot be written is no failure.
  template <typename... Args>
  void Log(const char* format, const Args&... args) const {
    if (!m_logOn) return;
    // Binary mode keeps the line ends as the messages spell them: CR LF in despeckle mode, a bare
    // LF in area mode.
    std::ofstream file(DebugFilePath("c:\\blanklog.txt"), std::ios::binary | std::ios::app);
    file << fmt::sprintf(format, args...).substr(0, kMaxMessageLength);
  }

  void ReadAreaSettings(int sensitivity) {
    m_logOn = ReadKey("BlankPageLog", 0) != 0;
    m_params.TopMargin = m_params.BottomMargin = kAreaModeMargin;
    m_params.LeftMargin = m_params.RightMargin = kAreaModeMargin;
    m_params.MinClumpLength = ReadKey("MinClumpLength", 4);
    m_params.MaxClumps = ReadKey("MaxClumps", 1);
    m_maxBlackPerMille = ReadKey("MaxAreaRatio", DefaultBlackPerMille(sensitivity));
    m_params.LineNoiseLevel = ReadKey("LineNoiseLevel", 1);
    m_params.MaxTransitions = ReadKey("MaxTransitions", 2);
    Log("\nBlank Page Detection Initialize!\nParams:\tMinClumpLength=%ld\n\tMaxClumps=%ld\n"
        "\tMaxAreaRatio=%ld\n\tLineNoiseLevel=%ld\n\tMaxTransitions=%ld\n",
        m_params.MinClumpLength, m_params.MaxClumps, m_maxBlackPerMille, m_params.LineNoiseLevel,
        m_params.MaxTransitions);
  }

  void LogDespeckleSettings() const {
    Log("\r\nBlank Page Detection Initialize!\r\nParams:\r\n\tMaxTransitions\t= %ld\r\n"
        "\tMaxClumps\t= %ld\r\n\tMinClumpLength\t= %ld/100 inch\r\n"
        "\tLineNoiseLevel\t= %ld/100 inch\r\n",
        m_params.MaxTransitions, m_params.MaxClumps, m_params.MinClumpLength,
        m_params.LineNoiseLevel);
    Log("\tTop Margin\t= %ld/100 inch\r\n\tBottom Margin\t= %ld/100 inch\r\n"
        "\tLeft Margin\t= %ld/100 inch\r\n\tRight Margin\t= %ld/100 inch\r\n\r\n",
        m_params.TopMargin, m_params.BottomMargin, m_params.LeftMargin, m_params.RightMargin);
    Log("\tAuto Despeckle\t= %s\r\n", OnOrOff(m_params.AutoDespeckle));
    if (m_params.AutoDespeckle) Log("\tNoiseSize\t= %ld/100 inch\r\n", m_params.NoiseSize);
    Log("\tBlackRunReject\t= %s\r\n", OnOrOff(m_params.BlackRunReject));
    if (m_params.BlackRunReject) Log("\tMaxBlackRun\t= %ld/100 inch\r\n", m_params.MaxBlackRun);
  }

  bool DetectLegacyBlankArea(const LegacyPage& page) const {
    if (page.IsTooLarge()) {
      Log("Page is too large to be blank!\n");
      return false;
    }
    const RunRows32 rows = page.FetchRows();
    if (!HasFewTransitions(page, rows) || !HasLittleInk(page, rows)) return false;
    Log("BlankPage Detected!\n");
    return true;
  }

  bool HasFewTransitions(const LegacyPage& page, const RunRows32& rows) const {
    const ScanArea area = page.AreaInside(m_params);
    // The limit comes from the full page height: 2200 rows and a MaxTransitions of 2 give 4400.
    // The count takes the rows between the top and bottom margins, each over its whole width, and
    // a run adds two, its start and its end.
    const std::int64_t limit = std::int64_t{m_params.MaxTransitions} * page.Info().height;
    std::int64_t transitions = 0;
    // Without a log the count can stop once it is over the limit; with one it goes on, so that Got
    // is the full number.
    for (int y = area.top; y < area.bottom && (m_logOn || transitions <= limit); ++y) {
      transitions += std::ssize(rows.Transitions(y));
    }
    if (transitions <= limit) return true;
    Log("BlankPage Failed: MaxTransitions=%ld Got=%ld\n", limit, transitions);
    return false;
  }

  // Runs two tests in one pass. One clump too many fails the page as soon as it ends, while the
  // share of black is known only after the last row. Black in the left and right margins counts
  // for neither. At 200 dpi a MinClumpLength of 4 is 8 rows, so a clump needs 9.
  bool HasLittleInk(const LegacyPage& page, const RunRows32& rows) const {
    const ScanArea area = page.AreaInside(m_params);
    // In this mode a clump has to be longer than the minimum.
    ClumpCounter clumps(page.Across(m_params.LineNoiseLevel),
                        std::int64_t{page.Down(m_params.MinClumpLength)} + 1);
    double black = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      const int rowBlack = RowClippedBlack(rows.Transitions(y), area.left, area.right);
      black += rowBlack;
      if (clumps.AddRow(rowBlack) && clumps.Count() > m_params.MaxClumps) {
        Log("BlankPage Failed: MaxClumps=%ld Got=%ld\n", m_params.MaxClumps, clumps.Count());
        return false;
      }
    }

    // The divisor is the whole page, margins included: 1700 by 2200 pixels and a limit of 5 per
    // mille allow 18700 black pixels. The product is formed in double because it may not fit an
    // int.
    const double ratio = black / (static_cast<double>(page.Info().width) * page.Info().height);
    if (ratio <= m_maxBlackPerMille / kPerMille) return true;
    Log("BlankPage Failed: MaxAreaRatio=%ld Got=%ld\n", m_maxBlackPerMille,
        static_cast<int>(ratio * kPerMille));
    return false;
  }

  bool DetectLegacyBlankDespeckle(const LegacyPage& page) {
    if (page.IsTooLarge()) {
      Log("Page is too large to be blank!\r\n");
      return false;
    }
    const RunRows32 rows = page.FetchRows();
    // Adds 1 only while logging. Pages that are too large, or whose rows cannot be fetched, do not
    // get here and are missing from both counts of the summary.
    m_pageCount += m_logOn;
    Log("\r\n-----PAGE %i - LOG MODE-----\r\n", m_pageCount);

    const ScanArea area = page.AreaInside(m_params);
    // An area without columns or rows has nothing to measure and counts as blank, so ShowsNoPrint
    // gets at least one of each.
    if (area.Width() <= 0) {
      Log("WARNING!  Left and right margins overlap!  Returning page as blank!\r\n");
    } else if (area.Height() <= 0) {
      Log("WARNING!  Top and bottom margins overlap!  Returning page as blank!\r\n");
    } else if (ShowsNoPrint(page, rows, area)) {
      Log("BlankPage Detected!\r\n");
    } else {
      return false;
    }
    m_blankCount += m_logOn;
    return true;
  }

  bool IsDusty(const LegacyPage& page, const RunRows32& rows, const ScanArea& area) const {
    // A quarter of the rows, for example 500 of 2000. CountDirtyRows stops at that number, so
    // equality means it was reached. Below four rows the quarter is 0 and the page is dusty at
    // once.
    const int enough = area.DustyRowCount();
    const bool dusty =
        CountDirtyRows(rows, area, page.Across(m_params.NoiseSize), enough) == enough;
    Log("\tAuto Despeckle Results: %s\r\n",
        dusty ? "Dirty page.  Despeckling ON" : "Clean page.  Depeckling OFF");
    return dusty;
  }

  bool ShowsNoPrint(const LegacyPage& page, const RunRows32& rows, const ScanArea& area) const {
    const KeptRuns runs(page, m_params, m_params.AutoDespeckle && IsDusty(page, rows, area));
    // Unlike in area mode, the limit follows the height inside the margins: 6 times 2000 rows is
    // 12000 transitions, or 6000 kept runs.
    const std::int64_t maxTransitions = m_params.MaxTransitions * area.Height();
    ClumpCounter clumps(page.Across(m_params.LineNoiseLevel), page.Down(m_params.MinClumpLength));
    std::int64_t transitions = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      // Returning false leaves the row early with an incomplete sum. The transitions test below
      // then returns before that sum can reach the clump counter.
      const int black = runs.SumBlack(rows.Transitions(y), [&](int) {
        transitions += 2;
        return transitions <= maxTransitions;
      });

      // IsTooLarge has kept y below 8192, so y * 100 fits an int.
      const int percentDown = y * 100 / page.Info().height;
      if (transitions > maxTransitions) {
        Log("\tFAILED TRANSITIONS TEST!  Failed %ld%% of the way down the page "
            "(%ld transitions)\r\n",
            percentDown, transitions);
        return false;
      }
      if (clumps.AddRow(black) && clumps.Count() > m_params.MaxClumps) {
        Log("\tFAILED CLUMP TEST!  Found at least %ld clump(s) %ld%% of the way down the page\r\n",
            clumps.Count(), percentDown);
        return false;
      }
    }
    return true;
  }

  bool m_initialized = false;
  // Before any settings are read, detection runs in area mode with its limits at 0, so a single
  // transition fails a page.
  bool m_areaMode = true;
  bool m_logOn = false;
  LegacyBlankParams m_params{.AutoDespeckle = 1, .BlackRunReject = 1};
  int m_maxBlackPerMille = 0;
  // Counted only while logging.
  std::int64_t m_pageCount = 0;
  std::int64_t m_blankCount = 0;
};

// Guards the settings, the counts and the log. The functions below hold it until they return, so a
// long detection keeps the others waiting.
std::mutex g_detectorLock;
constinit LegacyDetector g_detector;

}  // namespace

int InitLegacyBlank(int sensitivity) {
  const std::scoped_lock lock(g_detectorLock);
  g_detector.Init(sensitivity);
  return kStatusOk;
}

int ReadLegacyBlankSettings() {
  const std::scoped_lock lock(g_detectorLock);
  g_detector.ReadDespeckleSettings();
  return kStatusOk;
}

int DetectLegacyBlank(const TavmPageStruct* page) {
  const std::scoped_lock lock(g_detectorLock);
  return ResultOrStatus([&] { return g_detector.IsBlank(page) ? 1 : 0; });
}

void DoneLegacyBlank() {
  const std::scoped_lock lock(g_detectorLock);
  g_detector.Done();
}

}  // namespace TavIpLib
