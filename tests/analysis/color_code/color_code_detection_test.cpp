/*
 * Draws coloured rectangles on white pages and checks the bounds and colours that
 * ColorCodeDetection reports. WithMarks paints a list of marks and MarksOn reads back the list
 * that was found, so the two compare directly; Right and Bottom lie just outside a mark. The last
 * test runs the filter on random noise against a plain reference, AddRun, which takes the coloured
 * runs row by row into a growing list.
 */
#include <random>

#include <tavip/analysis/color_code/color_code_detection.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using testing::ElementsAre;
using testing::IsEmpty;
using ColorMarks = FilterTest;

constexpr Color kRed = Color::FromRgb(255, 0, 0);
constexpr Color kGreen = Color::FromRgb(20, 200, 60);

PagePtr WithMarks(const ColorMarkList& marks) {
  return MakePage(ColorFormat::Rgb, 300, 200, [&](int x, int y) {
    for (const ColorMark& mark : marks) {
      if (x >= mark.Left && x < mark.Right && y >= mark.Top && y < mark.Bottom) return mark.Color;
    }
    return Color::White;
  });
}

ColorMarkList MarksOn(const TavImage& page, const ColorCodeDetection& filter = {}) {
  return RunFilter(filter, page).result.Get<ColorMarkList>("ColorMarks");
}

TEST_F(ColorMarks, AreSaturatedAndAtLeastTwoMillimetresEachWay) {
  // The fields are Left, Right, Top, Bottom, unlike the order in the text form below. The dot is
  // 24 pixels each way, just enough, and ends at the page's right edge. The next two red marks
  // miss by one pixel in one direction, black has no saturation, and the pale red gets in only
  // once the setting is lowered to 53.
  const ColorMark dot{276, 300, 10, 34, kRed}, sticker{10, 50, 170, 200, kGreen};
  const PagePtr page = WithMarks({dot,
                                  sticker,
                                  {10, 33, 10, 60, kRed},
                                  {60, 120, 10, 33, kRed},
                                  {100, 150, 100, 150, Color::Black},
                                  {200, 250, 100, 150, Color::FromRgb(255, 201, 201)}});
  const FilterRun run = RunFilter(ColorCodeDetection(), *page);
  EXPECT_EQ(run.page, nullptr);
  EXPECT_THAT(run.result.Get<ColorMarkList>("ColorMarks"), ElementsAre(dot, sticker));
  EXPECT_THAT(run.result.ToString(),
              testing::HasSubstr("[{Left=276,Top=10,Right=300,Bottom=34} Color [A=255, R=255,"));

  ColorCodeDetection lenient;
  lenient.SetMarkSaturation(53);
  EXPECT_EQ(MarksOn(*page, lenient).size(), 3);
}

TEST_F(ColorMarks, MeasureTheirSizeAndGapsAtTheResolutionOfEachAxis) {
  // At 300 dpi across and 150 down, 2 mm is 24 pixels across and 12 down, and 1 mm half that.
  const ColorMark flat{10, 34, 10, 22, kRed};
  // The second mark is 14 pixels across and 30 down: too narrow, though it would pass if the axes
  // were exchanged.
  PagePtr page = WithMarks({flat, {60, 74, 10, 40, kRed}});
  page->SetResolution(300, 150);
  EXPECT_THAT(MarksOn(*page), ElementsAre(flat));

  ColorCodeDetection merging;
  merging.SetMarkSize(TavIpDistance("1 mm"));
  merging.SetMergingDistance(TavIpDistance("1 mm"));
  // The marks side by side are 10 pixels apart, within the 12 allowed across, and merge. Those one
  // above the other have the same gap, but only 6 pixels are allowed down.
  page = WithMarks({{10, 30, 10, 30, kRed},
                    {40, 60, 10, 30, kRed},
                    {100, 120, 10, 30, kRed},
                    {100, 120, 40, 60, kRed}});
  page->SetResolution(300, 150);
  EXPECT_THAT(MarksOn(*page, merging),
              ElementsAre(ColorMark{10, 60, 10, 30, kRed}, ColorMark{100, 120, 10, 30, kRed},
                          ColorMark{100, 120, 40, 60, kRed}));
}

TEST_F(ColorMarks, OfOneColourLieWithinItsSensitivity) {
  const ColorMark exact{10, 40, 10, 40, kGreen};
  // Its green level is 16 away from kGreen, which a sensitivity of 1 refuses and 2 accepts.
  const ColorMark near{100, 130, 10, 40, Color::FromRgb(20, 216, 60)};
  const PagePtr page = WithMarks({exact, near, {200, 230, 10, 40, kRed}});
  ColorCodeDetection filter;
  filter.SetColorDefined(true);
  filter.SetMarkColor(kGreen);
  filter.SetColorSensitivity(1);
  EXPECT_THAT(MarksOn(*page, filter), ElementsAre(exact));
  filter.SetColorSensitivity(2);
  EXPECT_THAT(MarksOn(*page, filter), ElementsAre(exact, near));
}

TEST_F(ColorMarks, AreSoughtInTheRegionWhichTheDebugPageShows) {
  const ColorMark mark{100, 160, 50, 90, kRed};
  const PagePtr page = WithMarks({mark});
  ColorCodeDetection filter;
  filter.SetDebugImage(true);
  // The region is cut off at column 300, which leaves 170 by 100 pixels. Marks are reported in
  // page coordinates, while the debug page starts at the region's corner and so shows the mark at
  // columns 0 to 29 and rows 10 to 49.
  filter.SetRegion(std::make_shared<TavIpRegion>(Rectangle{130, 40, 500, 100}));
  EXPECT_THAT(MarksOn(*page, filter), ElementsAre(ColorMark{130, 160, 50, 90, kRed}));
  EXPECT_TRUE(SamePixels(
      *RunFilter(filter, *page).page, *MakePage(ColorFormat::Rgb, 170, 100, [](int x, int y) {
        return x < 30 && y >= 10 && y < 50 ? Color::FromRgb(0, 0, 255) : Color::White;
      })));

  filter.SetRegion(std::make_shared<TavIpRegion>(Rectangle{0, 0, 90, 90}));
  EXPECT_THAT(MarksOn(*page, filter), IsEmpty());
  // A region that lies wholly off the page is ignored, and the whole page is searched.
  filter.SetRegion(std::make_shared<TavIpRegion>(Rectangle{400, 0, 10, 10}));
  EXPECT_THAT(MarksOn(*page, filter), ElementsAre(mark));
  EXPECT_THROW(
      filter.SetRegion(std::make_shared<TavIpRegion>(Rectangle{}, TavIpRegionType::ExcludeRegion)),
      NotSupportedException);
}

// Halves are cut off, and repeated averaging gives later colours more weight, so the result
// depends on the order in which runs are added.
Color Average(Color a, Color b) {
  return Color::FromRgb((a.R + b.R) / 2, (a.G + b.G) / 2, (a.B + b.B) / 2);
}

// The plain way to grow marks: each run is held against every mark that there is.
void AddRun(ColorMarkList& marks, const ColorMark& run, int gap) {
  const auto absorb = [](ColorMark& a, const ColorMark& b) {
    a = {std::min(a.Left, b.Left), std::max(a.Right, b.Right), std::min(a.Top, b.Top),
         std::max(a.Bottom, b.Bottom), Average(a.Color, b.Color)};
  };
  ColorMark* first = nullptr;
  for (auto mark = marks.begin(); mark != marks.end(); ++mark) {
    // Runs arrive from top to bottom, so none lies above a mark and that side needs no test. With
    // a gap of 0, touching is enough, even at a corner.
    if (run.Top > mark->Bottom + gap || run.Right < mark->Left - gap ||
        run.Left > mark->Right + gap) {
      continue;
    }
    absorb(*mark, run);
    // A run that reaches a further mark joins it to the first one found. That mark takes in the
    // run before it is merged, which matters for the averaged colour.
    if (first) {
      absorb(*first, *mark);
      // Stepping back lets the loop's increment land on the mark after the erased one.
      mark = marks.erase(mark) - 1;
    } else {
      first = &*mark;
    }
  }
  if (!first) marks.push_back(run);
}

TEST_F(ColorMarks, GrowOnNoiseAsIfEachRunWereHeldAgainstEveryMark) {
  constexpr int kWidth = 250, kHeight = 120;
  std::minstd_rand random;
  for (const auto& [gap, rarity] : {std::pair{0, 6}, {1, 20}, {3, 80}}) {
    std::vector<Color> pixels(kWidth * kHeight, Color::White);
    for (Color& pixel : pixels) {
      // Blue stays below 100 against a red of 255, so no noise pixel is white or pale.
      if (random() % rarity == 0) pixel = Color::FromRgb(255, random() % 256, random() % 100);
    }
    const auto at = [&](int x, int y) { return pixels[y * kWidth + x]; };

    ColorMarkList expected;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The run starts empty, and averaging its first pixel with itself changes nothing. When
        // the inner loop ends, x is on a white pixel or past the row, so the outer increment skips
        // no colour.
        ColorMark run{x, x, y, y + 1, at(x, y)};
        for (; x < kWidth && at(x, y) != Color::White; run.Right = ++x) {
          run.Color = Average(run.Color, at(x, y));
        }
        if (run.Right > run.Left) AddRun(expected, run, gap);
      }
    }
    std::erase_if(expected, [](auto& m) { return m.Right - m.Left < 2 || m.Bottom - m.Top < 2; });
    // Guards against noise that merges into a few marks and leaves little to compare.
    ASSERT_GT(expected.size(), 20);

    ColorCodeDetection filter;
    filter.SetMarkSize({2, TavIpDistanceUnit::Pixels});
    filter.SetMergingDistance({gap, TavIpDistanceUnit::Pixels});
    EXPECT_EQ(MarksOn(*MakePage(ColorFormat::Rgb, kWidth, kHeight, at), filter), expected) << gap;
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
