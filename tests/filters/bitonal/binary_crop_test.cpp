/*
 * Checks how BinaryCrop finds the content of a bitonal page and gives it new margins or a fixed
 * size. RunOn sends the filter through XML before each run, so a setting that is not saved fails
 * here too. Its pages have 10 dpi, which keeps lengths in inches down to a few pixels.
 */
#include <tavip/tavip.h>

#include "support/filters.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace TavIpTest {
namespace {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;
using BinaryCropFilter = FilterTest;

TavIpDistance Pixels(int count) {
  return {count, TavIpDistanceUnit::Pixels};
}

// At 10 dpi.
FilterRun RunOn(const BinaryCrop& filter, const PagePicture& picture) {
  return RunFilter(*ThroughXml(filter), *MakePage(ColorFormat::BlackWhite0, picture, 10));
}

const PagePicture kMark = {"......", "..#...", "..##..", "......", "......", "......"};

TEST_F(BinaryCropFilter, GivesTheContentNewMarginsAndReportsTheOldOnes) {
  BinaryCrop filter;
  filter.SetLeft(TavIpDistance("0.2 in"));
  filter.SetBottom(Pixels(1));
  FilterRun run = RunOn(filter, {"......", "......", "#.....", "##....", "......"});
  // The content is 2 x 2 pixels. The left margin of 0.2 inch adds 2 columns and the bottom one a
  // row, while top and right get none.
  EXPECT_EQ(PictureOf(*run.page), (PagePicture{"..#.", "..##", "...."}));
  EXPECT_EQ(run.result.Get<std::int16_t>("Top Margin"), 2);
  EXPECT_EQ(run.result.Get<std::int16_t>("Left Margin"), 0);
  EXPECT_EQ(run.result.Get<std::int16_t>("Bottom Margin"), 1);
  EXPECT_EQ(run.result.Get<std::int16_t>("Right Margin"), 4);

  filter.SetForceSymmetry(true);
  // Symmetry takes the right margin from the left, 2, and the bottom from the top, 0, which
  // overrides the bottom margin of 1.
  EXPECT_EQ(PictureOf(*RunOn(filter, kMark).page), (PagePicture{"..#...", "..##.."}));

  filter.SetMode(BinaryCropMode::DetectOnly);
  run = RunOn(filter, kMark);
  EXPECT_FALSE(run.page);
  EXPECT_EQ(run.result.Get<std::int16_t>("Bottom Margin"), 3);
}

TEST_F(BinaryCropFilter, PadsOrCutsToAFixedSizeByTheAlignment) {
  using Horz = BinaryCropHorzAlignment;
  using Vert = BinaryCropVertAlignment;
  // A fixed size aligns the whole page with its blank columns, not the content: of six columns,
  // Center keeps 1 to 3, Left 0 to 2 and Right 3 to 5.
  const std::tuple<Horz, Vert, PagePicture> cases[] = {
      {Horz::Center, Vert::Center, {"...", ".##", "...", "..."}},
      {Horz::Left, Vert::Top, {"#.#", "...", "...", "..."}},
      {Horz::Right, Vert::Bottom, {"...", "...", "...", "#.."}}};
  BinaryCrop filter;
  filter.SetMode(BinaryCropMode::Fixed);
  filter.SetFixedWidth(Pixels(3));
  filter.SetFixedHeight(Pixels(4));
  for (const auto& [horizontal, vertical, expected] : cases) {
    filter.SetHorzAlignment(horizontal);
    filter.SetVertAlignment(vertical);
    EXPECT_EQ(PictureOf(*RunOn(filter, {"#.##.."}).page), expected);
  }
}

TEST_F(BinaryCropFilter, FailsOnABlankPageAndOnImpossibleSizes) {
  BinaryCrop filter;
  const auto expectFailure = [&](const PagePicture& picture) {
    EXPECT_THAT([&] { RunOn(filter, picture); }, FailsInFilter("BinaryCrop"));
  };
  expectFailure({"..."});
  // The mark is 2 pixels wide, so -2 leaves no width and 32767 passes the 16-bit limit once added.
  // 65536 would wrap to a harmless 0.
  for (const int margin : {-2, 32767, 32768, 65536}) {
    filter.SetRight(Pixels(margin));
    expectFailure(kMark);
  }
  filter.SetMode(BinaryCropMode::DetectOnly);
  expectFailure({"..."});

  filter.SetMode(BinaryCropMode::Fixed);
  filter.SetFixedHeight(Pixels(4));
  // In 16 bits -65530 would pass for 6 and 65540 for 4.
  for (const int width : {0, -65530, 32768, 65540}) {
    filter.SetFixedWidth(Pixels(width));
    expectFailure(kMark);
  }
}

}  // namespace
}  // namespace TavIpTest
