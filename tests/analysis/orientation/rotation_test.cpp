/*
 * Runs the Rotation filter over drawn pages and compares the turn it reports and the page it
 * returns with known answers. An upright text page is cloned in turned positions, and the filter
 * has to undo each turn pixel for pixel. Fixed modes are checked on a picture of three by two
 * pixels, where each result can be worked out by hand. A null page in a run stands for a page the
 * filter left alone, so the tests look at the reported turn before they use the page.
 */
#include <tavip/analysis/orientation/rotation.h>
#include <tavip/platform/imaging/transformer.h>

#include "support/filters.h"
#include "support/sheets.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using RotationFilter = PageTest;

constexpr TextPageLayout kPage{.width = 850, .height = 1100, .margin = 80, .dpi = 150};

PagePtr Turned(const TavImage& page, TavOrientation orientation) {
  TavImaging::TavImageTransformer transformer;
  transformer.SetOrientation(orientation);
  return page.Clone(transformer);
}

RotationMode TurnOf(const FilterRun& run) {
  return RotationMode{run.result.Get<int>("RotationResult")};
}

TEST_F(RotationFilter, BringsTextUprightFromEachOfItsFourTurns) {
  for (const ColorFormat format :
       {ColorFormat::BlackWhite0, ColorFormat::Gray8White1, ColorFormat::Rgb}) {
    const PagePtr upright = MakeTextPage(format, kPage);
    const FilterRun untouched = RunFilter(Rotation(), *upright);
    EXPECT_EQ(untouched.page, nullptr);
    EXPECT_EQ(TurnOf(untouched), RotationMode::None);
    EXPECT_GT(untouched.result.Get<int>("Score180Degree"), 0);

    for (const auto& [turn, remedy] :
         {std::pair{TavOrientation::Clockwise, RotationMode::CounterClockwise},
          {TavOrientation::Rotate180, RotationMode::Rotate180},
          {TavOrientation::CounterClockwise, RotationMode::Clockwise}}) {
      const FilterRun run = RunFilter(Rotation(), *Turned(*upright, turn));
      // An assertion that ends the test, because the lines below dereference the returned page,
      // which is null when no turn was made.
      ASSERT_EQ(TurnOf(run), remedy);
      EXPECT_EQ(run.page->GetColorFormat(), format);
      EXPECT_TRUE(run.page->GetPixels(format) == upright->GetPixels(format));
      EXPECT_GT(run.result.Get<int>("ScorePortLand"), 0);
    }
  }
}

TEST_F(RotationFilter, TakesTheDirectionOfTheLinesForGrantedWhenToldTo) {
  const PagePtr upright = MakeTextPage(ColorFormat::BlackWhite0, kPage);
  Rotation filter;
  filter.SetAutoDetect(RotationAutoDetect::LandscapeOnly);
  // The upright page is taken to be lying on its side, so it is turned although it was right: its
  // width becomes the old height, 1100.
  const FilterRun landscape = RunFilter(filter, *upright);
  EXPECT_EQ(landscape.page->GetWidth(), kPage.height);
  EXPECT_EQ(landscape.result.Get<int>("ScorePortLand"), 100);

  filter.SetAutoDetect(RotationAutoDetect::PortraitOnly);
  // The landscape run may have turned the page either way, so the text now stands upright or on
  // its head; a quarter turn would be wrong.
  EXPECT_THAT(TurnOf(RunFilter(filter, *landscape.page)),
              testing::AnyOf(RotationMode::None, RotationMode::Rotate180));
}

TEST_F(RotationFilter, FixedModesTurnAndThenMirror) {
  const PagePtr page = MakePage(ColorFormat::Palette8, {"rg.", "b.#"});
  const struct {
    RotationMode mode;
    bool mirror;
    // The order shows in the result. Turned clockwise, rg. over b.# becomes br, .g, #. and
    // mirrored after that rb, g., .#; mirroring first would give #., .g, br.
    PagePicture expected;
  } cases[] = {{RotationMode::None, true, {".gr", "#.b"}},
               {RotationMode::Clockwise, false, {"br", ".g", "#."}},
               {RotationMode::Clockwise, true, {"rb", "g.", ".#"}},
               {RotationMode::CounterClockwise, false, {".#", "g.", "rb"}},
               {RotationMode::CounterClockwise, true, {"#.", ".g", "br"}},
               {RotationMode::Rotate180, false, {"#.b", ".gr"}},
               {RotationMode::Rotate180, true, {"b.#", "rg."}}};
  for (const auto& [mode, mirror, expected] : cases) {
    Rotation filter;
    filter.SetMode(mode);
    filter.SetMirror(mirror);
    const FilterRun run = RunFilter(*ThroughXml(filter), *page);
    EXPECT_EQ(PictureOf(*run.page), expected);
    EXPECT_EQ(run.page->GetColorFormat(), ColorFormat::Rgb);
    EXPECT_EQ(TurnOf(run), mode);
    // A fixed mode reports its turn and nothing else, as no scores are worked out.
    EXPECT_EQ(run.result.size(), 1u);
  }
  EXPECT_THROW(Rotation().SetMode(RotationMode{5}), ArgumentOutOfRangeException);
  EXPECT_THROW(Rotation().SetAutoDetect(RotationAutoDetect{3}), ArgumentOutOfRangeException);
}

TEST_F(RotationFilter, LeavesPagesWithoutTextAloneAndFailsOnThoseItCannotRead) {
  for (const auto& [name, page] : AwkwardPages()) {
    const FilterRun run = RunFilter(Rotation(), *page);
    EXPECT_EQ(run.page, nullptr) << name;
    EXPECT_EQ(run.result.Get<int>("ScorePortLand"), 0) << name;
  }
  for (const PagePtr& page :
       {BitonalSheet(Sheet(65'536, 2)), MakeTruncatedPage(ColorFormat::Rgb)}) {
    EXPECT_THAT([&] { RunFilter(Rotation(), *page); }, FailsInFilter("Rotation"));
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
