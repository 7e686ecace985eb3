/*
 * Puts GetRowRuns to use on whole pages, either to check it or to gather statistics. CheckRowRuns
 * extracts the runs of each row and, as the settings ask, paints them back over the page;
 * RunLengthHistogram only reads and counts. Both reach the pixels through OnImage.
 */
#include <algorithm>

#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/run_checks.h>
#include <tavip/kit/core/runs.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/system/settings.h>

namespace Ostrem {
namespace {

int ViewSetting(const char* key, int fallback) {
  return Tavrenna::GetPrivateProfileInt("VIEW", key, fallback, "zrm.ini");
}

int ExtractionsPerRow(int method) {
  if (method == 2) return 2;
  return method == 1 || method == 3 ? 1 : 0;
}

}  // namespace

ZrmResult CheckRowRuns(ImageHandle image) {
  return OnImage(image, Access::kReadWrite, [](tag_IMAGEREC& page) {
    const int extractions = ExtractionsPerRow(ViewSetting("NewIntrv", 1));
    const bool draw = ViewSetting("DrawIntrv", 1) != 0;
    const bool compare = ViewSetting("CheckIntrv", 0) != 0;
    // Without runs nothing is painted, and so nothing replaces the page.
    const bool paints = extractions > 0 && (draw || compare);

    tag_RUNLIST runs;
    for (int y = 0; y < page.height; ++y) {
      std::uint8_t* row = page.Row(y);
      // Every extraction is done before the row is painted, since painting changes what it reads.
      for (int i = 0; i < extractions; ++i) GetRowRuns(0, page.width, runs, row);
      if (!paints) continue;
      // Inverting the runs on white draws them; inverting them on the row leaves the differences.
      if (!compare) PaintWhiteSpan(0, page.width, row);
      // A run's end is inclusive, hence the + 1. With both settings on, comparing wins, and a row
      // that its runs match exactly turns white.
      for (const tag_RUN& run : runs) ModifyBits(row, run.start, run.end + 1, kOpInvert);
    }
    return kOk;
  });
}

ZrmResult RunLengthHistogram(ImageHandle image, int minimum, int maximum, std::uint32_t* counts) {
  return OnImage(image, Access::kRead, [&](const tag_IMAGEREC& page) {
    if (!counts || maximum < minimum) return kErrBadArgument;
    const std::int64_t first = minimum;
    // `counts` needs maximum - minimum + 1 entries: 8 for 3 to 10. The 64-bit `first` keeps that
    // sum from overflowing.
    std::fill_n(counts, maximum - first + 1, 0);
    tag_RUNLIST runs;
    for (int y = 0; y < page.height; ++y) {
      GetRowRuns(0, page.width - 1, runs, page.Row(y));
      for (const tag_RUN& run : runs) {
        const int extent = run.end - run.start;
        // Extents outside the range are dropped. With a minimum of 3, an extent of 5 goes to
        // counts[2].
        if (extent >= minimum && extent <= maximum) ++counts[extent - first];
      }
    }
    return kOk;
  });
}

}  // namespace Ostrem
