#include <algorithm>
#include <string>

#include <gmock/gmock.h>

#include <tavip/platform/barcode/bar_outline.h>
#include <tavip/platform/imaging/tav_image.h>

#include "support/pages.h"

namespace TavIpTest {
namespace {

using namespace Tavrenna;

// Bars two pixels wide; below them the same bars step two pixels to the right on every line, as
// where the rows of a stacked symbol meet the opposite pattern. That ink touches each bar's corner
// but never lies under it, so the bars end where they stand upright.
TEST(BarOutline, ABarIsFollowedOnlyOntoInkThatOverlapsItsLastPlace) {
  constexpr int kBars = 10, kUpright = 20, kSteps = 20, kMargin = 60;
  const std::string bars = [] {
    std::string row;
    for (int bar = 0; bar < kBars; ++bar) row += "##..";
    return row;
  }();
  PagePicture picture(kMargin, std::string(2 * kMargin + bars.size() + 2 * kSteps, '.'));
  const auto barsAt = [&](int shift) {
    std::string row = picture[0];
    row.replace(kMargin + shift, bars.size(), bars);
    return row;
  };
  const int top = std::ssize(picture);
  picture.insert(picture.end(), kUpright, barsAt(0));
  for (int step = 1; step <= kSteps; ++step) picture.push_back(barsAt(2 * step));
  picture.insert(picture.end(), kMargin, picture[0]);

  const PagePtr page = MakePage(ColorFormat::Gray8White1, picture);
  const GreyView view(page->GetBitmap(), {0, 0, page->GetWidth(), page->GetHeight()});
  const double middle = top + kUpright / 2;
  const auto outline =
      OutlineBars(view, {1.0 * kMargin, middle}, {kMargin + bars.size() - 3.0, middle});
  ASSERT_TRUE(outline.has_value());
  const auto [highest, lowest] =
      std::ranges::minmax(outline->corners, {}, [](const PlaneVector& corner) { return corner.y; });
  EXPECT_NEAR(highest.y, top, 1);
  EXPECT_NEAR(lowest.y, top + kUpright - 1, 1);
}

}  // namespace
}  // namespace TavIpTest
