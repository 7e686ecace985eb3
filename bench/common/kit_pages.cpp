/*
 * Loads a named scan into the kit, or makes a kit image from a generated page of text.
 */
#include "bench/common/kit_pages.h"

#include <tavip/kit/api/files.h>

#include "bench/common/page_folder.h"
#include "support/kit_pictures.h"

namespace TavIpBench {

Ostrem::ScopedImage KitPage(std::string_view name) {
  if (const auto scan = FindScan(name)) {
    return Ostrem::ScopedImage(Ostrem::ZRM_LoadImageFile(scan->c_str(), 0));
  }
  // Drawn at the first miss, then shared by all names without a scan.
  static const TavIpTest::PixelGrid generated(TavIpTest::DrawTextPage());
  return TavIpTest::Picture(generated);
}

}  // namespace TavIpBench
