// The connected black shapes of a bitonal page, among which the 2-D symbols are looked for.
#pragma once

#include <cstdint>
#include <vector>

#include <tavip/platform/barcode/frame.h>
#include <tavip/platform/page/run_rows.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

// The transitions of each row or column of a bitonal page, which must outlive this object.
class RunLines : public RunRows<std::int32_t> {
 public:
  // `code` is kRunRows32 or kRunColumns32. Throws PageException.
  RunLines(const TavmPageStruct* page, int code, int count);

  // The black runs of a line that start at `from` or later and before `to`.
  int RunsStarting(int line, int from, int to) const;
  // Whatever lies outside the page is white.
  bool IsBlack(int line, int position) const;
};

struct Shape {
  // The first black column of a row, and the one after its last.
  struct Reach {
    int left;
    int right;
  };

  Rectangle box;
  std::vector<Reach> rows;  // Those of the box.
  std::int64_t blackCount = 0;
  std::int64_t runCount = 0;

  // The rectangle around it that has the shortest outline.
  Frame TightestFrame() const;
};

// The 8-connected shapes that are at least `minSide` pixels wide and high.
std::vector<Shape> FindShapes(const RunLines& rows, int minSide);

}  // namespace Tavrenna
