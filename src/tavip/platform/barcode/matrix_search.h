// The 2-D readers do best on a picture with one symbol in it, nearly upright and with a few pixels
// to a module. This search proposes such pictures of a page.
#pragma once

#include <vector>

#include <tavip/platform/barcode/frame.h>
#include <tavip/platform/page/raster.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

// Ways of showing one symbol, to be tried in turn.
using Cutouts = std::vector<Cutout>;

struct MatrixCandidates {
  std::vector<Cutouts> dataMatrix;
  std::vector<Cutouts> aztec;
  std::vector<Cutouts> pdf417;
  std::vector<Cutouts> qrCode;
  // Where a Data Matrix may lie that is damaged or touches other print. Together they cover no more
  // than a few times the page.
  std::vector<Rectangle> busyAreas;
  // The page has so many QR finders or PDF417 start bars that their readers, whose time grows with
  // a power of that number, must not be shown all of it.
  bool crowded = false;
};

// Throws PageException.
MatrixCandidates FindMatrixCandidates(const Raster& page);

}  // namespace Tavrenna
