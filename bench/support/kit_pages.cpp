/*
 * Serves one generated text page, drawn at the first call, whatever the name.
 */
#include "bench/support/kit_pages.h"

#include "support/kit_pictures.h"

namespace TavIpBench {

Ostrem::ScopedImage KitPage(std::string_view /*name*/) {
  static const TavIpTest::PixelGrid generated(TavIpTest::DrawTextPage());
  return TavIpTest::Picture(generated);
}

}  // namespace TavIpBench
