/*
 * Checks that ColorDropout replaces the colours inside the spheres of its map and that a clone
 * owns a separate map.
 */
#include <tavip/analysis/color_dropout/color_dropout.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using ColorDropoutFilter = FilterTest;

const ColorSphere kReds(Color::FromRgb(240, 10, 10), 40);

TEST_F(ColorDropoutFilter, ReplacesWhatLiesInItsSpheres) {
  const PagePtr page = MakePage(ColorFormat::Rgb, {"rgb#.", "+rrbg"}, 200);
  ColorDropout filter;
  // With an empty map there is nothing to replace, and no page comes back.
  EXPECT_EQ(RunFilter(filter, *page).page, nullptr);

  filter.GetColorMap()->Add(kReds, Color::White);
  // The sphere is already in the map, so this second entry is not taken: the count stays at 3 and
  // reds turn white.
  filter.GetColorMap()->Add(kReds, Color::Black);
  // Pure green lies sqrt(30 x 30 + 40 x 40) = 50 from this centre, so the boundary belongs to the
  // sphere. The red it becomes is not dropped in turn by kReds.
  filter.GetColorMap()->Add({Color::FromRgb(0, 225, 40), 50}, Color::FromRgb(255, 0, 0));
  // Pure blue is also 50 away, one more than this magnitude, and stays.
  filter.GetColorMap()->Add({Color::FromRgb(0, 30, 215), 49}, Color::Black);
  EXPECT_EQ(filter.GetColorMap()->GetCount(), 3);

  const PagePtr dropped = RunFilter(filter, *page).page;
  EXPECT_EQ(PictureOf(*dropped), (PagePicture{".rb#.", "+..br"}));
  EXPECT_EQ(dropped->GetYResolution(), Rational(200));
}

TEST_F(ColorDropoutFilter, ACloneHasAMapOfItsOwn) {
  ColorDropout filter;
  filter.GetColorMap()->Add(kReds, Color::White);
  const auto clone = std::static_pointer_cast<ColorDropout>(filter.Clone());
  filter.GetColorMap()->Remove(kReds);
  EXPECT_FALSE(filter.GetColorMap()->Contains(kReds));
  EXPECT_TRUE(clone->GetColorMap()->Contains(kReds));
}

}  // namespace
}  // namespace Tavrenna::TavIp
