// The detector that follows a line column by column, and so copes with skew, bends and gaps.
#pragma once

#include <vector>

#include <tavip/kit/cleanup/lines/line_info.h>
#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/kit/cleanup/lines/line_slices.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/objects.h>

namespace Ostrem {

// The page and the parameters must outlive it. It may throw std::bad_alloc.
class LineTracer {
 public:
  LineTracer(tag_IMAGEREC& page, const tag_LINEPARAMS& params, bool collectStrokeEnds)
      : m_page(page), m_params(params), m_collectStrokeEnds(collectStrokeEnds) {}

  tag_OBJFILTER SeedFilter() const;

  // Completes `line`, which names the seed's longest run, and tells whether it is a line indeed.
  bool Examine(const tag_OBJECT& seed, tag_LINEINFO& line);

  void Erase(const tag_LINEINFO& line);

 private:
  bool IsPromising(const tag_OBJECT& seed, int thickness) const;
  bool IsPureLine(const tag_LINESLICE& slice, const RowBand& expected, int thickness) const;
  void TraceArm(tag_LINEINFO& line, Side side, TraceCounters& counters);
  void BridgeLineGap(tag_LINEINFO& line, LineArm& arm, const tag_LINESLICE& from,
                     const tag_LINESLICE& to);
  void CollectStrokeEnds(const tag_RECT& gap, Side side, std::vector<tag_STROKEEND>& ends);

  tag_IMAGEREC& m_page;
  const tag_LINEPARAMS& m_params;
  bool m_collectStrokeEnds;
};

}  // namespace Ostrem
