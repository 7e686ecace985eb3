#pragma once

#include <tavip/platform/barcode/barcode.h>

namespace TavIpLib {

// Adds the barcodes of a second reading of a page to those of the first.
class CMergeBarcodeResults {
 public:
  explicit CMergeBarcodeResults(Tavrenna::BarcodeList& first) : m_first(first) {}

  // A barcode in a new place is appended. One in a known place replaces what is there if that has
  // the same type and less confidence.
  void MergeWith(const Tavrenna::BarcodeList& second);

  // Whether more than half of one of the two lies in the other.
  static bool IsEqualRegions(const Tavrenna::Rectangle& a, const Tavrenna::Rectangle& b);

 private:
  Tavrenna::BarcodeList& m_first;
};

}  // namespace TavIpLib
