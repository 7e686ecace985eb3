// The quick detector for lines that are unbroken and so nearly level that they consist of long
// runs.
#pragma once

#include <span>
#include <vector>

#include <tavip/kit/cleanup/lines/line_info.h>
#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/runs.h>

namespace Ostrem {

// The page and the parameters must outlive it. It may throw std::bad_alloc.
class StraightLineDetector {
 public:
  StraightLineDetector(tag_IMAGEREC& page, const tag_LINEPARAMS& params, bool collectStrokeEnds)
      : m_page(page), m_params(params), m_collectStrokeEnds(collectStrokeEnds) {}

  tag_OBJFILTER SeedFilter() const;

  // Completes `line` and tells whether the seed is a line. The page is not changed.
  bool Examine(const tag_OBJECT& seed, tag_LINEINFO& line);

  // Whitens the line that Examine accepted last.
  void Erase(const tag_LINEINFO& line);

 private:
  bool IsLineShaped(const tag_OBJECT& seed) const;
  std::vector<int> Coverage(const tag_RECT& area, int minRunLength) const;
  int ThicknessOf(std::span<const int> coverage) const;
  bool ConfirmStraightBand(const tag_OBJECT& seed) const;
  int TraceStraightBand(const tag_RECT& band, tag_LINEINFO& line);
  int TraceShortRun(const tag_RUN& run, const tag_RUNLIST& above, const tag_RUNLIST& below,
                    tag_LINEINFO& line);
  void CutIntoPieces(std::span<const int> coverage, int left);
  bool MeasureExtent(tag_LINEINFO& line) const;

  tag_IMAGEREC& m_page;
  const tag_LINEPARAMS& m_params;
  bool m_collectStrokeEnds;

  // Of the line under work; each run is tagged with its row.
  tag_RUNLIST m_lineRuns;
  tag_RUNLIST m_pieces;   // the line runs without the columns where something thick crosses
  tag_RUNLIST m_fringes;  // what sticks out beside a fork of two strokes
};

}  // namespace Ostrem
