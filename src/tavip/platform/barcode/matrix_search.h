// The readers for Data Matrix and Aztec expect a picture with one symbol in its middle. This search
// proposes the parts of a page that are worth showing them.
#pragma once

#include <vector>

#include <tavip/platform/page/raster.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

struct MatrixCandidates {
  std::vector<Rectangle> dataMatrix;
  std::vector<Rectangle> aztec;
};

// Each list covers no more than a few times the page, whatever the page shows. Throws
// PageException.
MatrixCandidates FindMatrixCandidates(const Raster& page);

}  // namespace Tavrenna
