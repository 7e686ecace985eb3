#include <algorithm>
#include <cstdint>

#include <gmock/gmock.h>

#include <tavip/platform/barcode/grey_view.h>

namespace TavIpTest {
namespace {

using namespace Tavrenna;

// A black strip, so that every pixel that a scan line takes from it is 0 and the rest is white.
TEST(ScanLines, OfALongThinPageHoldAllItsPixelsAndLittleWhiteBesides) {
  constexpr int kWidth = 20'000, kHeight = 15, kDistance = 5, kBandLines = 40;
  const GreyView page(Bitmap(kWidth, kHeight, PixelFormat::Format8bppIndexed),
                      {0, 0, kWidth, kHeight});
  for (const double degrees : {0.0, 15.0, 45.0, -60.0, 90.0}) {
    SCOPED_TRACE(degrees);
    std::int64_t black = 0;
    std::int64_t pixels = 0;
    const int lineCount = page.ScanLineCount(degrees, kDistance);
    for (int first = 0; first < lineCount; first += kBandLines) {
      const GreyView band =
          page.ScanLines(degrees, kDistance, first, std::min(kBandLines, lineCount - first));
      pixels += std::int64_t{band.Width()} * band.Height();
      for (int y = 0; y < band.Height(); ++y) {
        for (int x = 0; x < band.Width(); ++x) {
          if (band.Row(y)[x] != 0) continue;
          ++black;
          const Point place = band.ToBitmap(x, y);
          ASSERT_TRUE(place.X >= -1 && place.X <= kWidth && place.Y >= -1 && place.Y <= kHeight)
              << place.X << ", " << place.Y;
        }
      }
    }
    // Lines `kDistance` apart sample one pixel of the page in so many, at any angle.
    constexpr int kSampled = kWidth * kHeight / kDistance;
    EXPECT_GT(black, kSampled * 9 / 10);
    EXPECT_LT(black, kSampled * 11 / 10);
    EXPECT_LT(pixels, 8 * kWidth * kHeight);
  }
}

}  // namespace
}  // namespace TavIpTest
