#include <tavip/kit/api/cleanup.h>
#include <tavip/kit/cleanup/punch_holes.h>

#include "support/environment.h"
#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using testing::ElementsAre;

class PunchHoles : public KitTest {
 protected:
  ScopedSettingsFolder m_settings;
};

// Around (70, 70).
PixelGrid Disc(int radius) {
  return PixelGrid::Where(140, 140, [=](int x, int y) {
    return (x - 70) * (x - 70) + (y - 70) * (y - 70) < radius * radius + radius;
  });
}

PixelGrid With(PixelGrid page, const tag_RECT& rect, bool black = true) {
  page.Fill(rect, black);
  return page;
}

TEST_F(PunchHoles, TellsHolesFromOtherShapesAsTheSettingsSay) {
  const PixelGrid flecked = With(Disc(35), {55, 55, 62, 62}, false);
  const PixelGrid withDust = With(Disc(35), {36, 36, 38, 38});
  const PixelGrid withNeighbour = With(Disc(35), {115, 70, 116, 71});
  const struct {
    const char* what;
    PixelGrid page;
    std::string settings;
    int removed;
  } cases[] = {
      {"6 mm", Disc(35), "", 1},
      {"too large", Disc(55), "", 0},
      {"large", Disc(55), "MaxHoleSize=10", 1},
      {"too small", Disc(22), "", 0},
      {"small", Disc(22), "MinHoleSize=3", 1},
      {"square", With({140, 140}, {35, 35, 105, 105}), "", 0},
      {"flecked", flecked, "", 1},
      {"too flecked", flecked, "NoiseLevel=1", 0},
      {"dust in a corner", withDust, "", 1},
      {"corners must be clean", withDust, "CheckBlackNoise=0", 0},
      {"neighbour", withNeighbour, "", 1},
      {"must stand alone", withNeighbour, "NoNeighbors=1", 0},
      {"impossible divisor", Disc(35), "MaxDiv=0", 1},
  };
  const tag_EDGES everywhere{.Left = 1};
  for (const auto& test : cases) {
    m_settings.Write("Tavrenna.ini", "[HoleRemoval]\n" + test.settings + "\n");
    const ScopedImage page = Picture(test.page);
    EXPECT_EQ(ZRM_RemovePunchHoles(page.Handle(), &everywhere), test.removed) << test.what;
    EXPECT_EQ(IsBlackAt(*page, 70, 70), test.removed == 0) << test.what;
  }
}

TEST_F(PunchHoles, ListsTheHolesOfItsZonesAlsoAfterACancel) {
  const PixelGrid disc = Disc(35);
  const ScopedImage page =
      Picture(PixelGrid::Where(420, 140, [&](int x, int y) { return disc.IsBlack(x % 140, y); }));
  const tag_EDGES zones{.Left = 0.3, .Right = 0.3};
  const tag_HOLES sizes{.maxSize = 71, .minSize = 71};
  const auto listed = [&](ZrmResult expected) {
    tag_HOLELIST* list = nullptr;
    EXPECT_EQ(ZRM_RemovePunchHolesEx(page.Handle(), &zones, &sizes, &list), expected);
    const std::vector<tag_RECT> holes = list->holes;
    FreeHoleList(list);
    return holes;
  };
  {
    const ProgressLog log(2);
    EXPECT_THAT(listed(kErrCancelled), ElementsAre(tag_RECT{35, 35, 105, 105}));
  }
  EXPECT_THAT(listed(1), ElementsAre(tag_RECT{315, 35, 385, 105}));
  EXPECT_EQ(PixelGrid(page).CountBlack(), disc.CountBlack());
}

// A disc of radius 43 is 87 pixels wide and holds 5957 pixels, where the area that a hole is
// measured against is 43 x 43 x 3.14 = 5805.86. With MaxDiv at 40 a hole may be off by 145.14
// pixels: with 6 pixels taken out of the disc it is off by exactly that, with 5 by one more.
TEST_F(PunchHoles, AnObjectOffTheDiscsAreaByExactlyTheAllowedShareIsAHole) {
  m_settings.Write("Tavrenna.ini", "[HoleRemoval]\nMaxDiv=40\n");
  const tag_EDGES everywhere{.Left = 1};
  const tag_HOLES sizes{.maxSize = 90, .minSize = 80};
  for (const int taken : {6, 5}) {
    const ScopedImage page = Picture(With(Disc(43), MakeRect(50, 50, 49 + taken, 50), false));
    EXPECT_EQ(ZRM_RemovePunchHolesEx(page.Handle(), &everywhere, &sizes, nullptr), taken == 6)
        << taken;
  }
}

// Without the 2 black pixels of the corner, objects of 13 and 11 pixels are within a tenth of an
// area of 10 pixels, at either limit, and the corner's black then no longer counts towards that
// area; one of 14 is not.
TEST_F(PunchHoles, TheCornerTestAllowsTheSameShareUpToItsLimit) {
  const ScopedImage page = Picture({"##..", "...."});
  const tag_RECT corner{0, 0, 1, 1};
  for (const auto& [blackCount, passes] : {std::pair{13, true}, {11, true}, {14, false}}) {
    std::int64_t area = 1000;
    EXPECT_EQ(HoleCornerTest(*page, corner, 10, blackCount, area), passes) << blackCount;
    EXPECT_EQ(area, passes ? 800 : 1000) << blackCount;
  }
}

TEST_F(PunchHoles, CircleCountsLeaveOutTheCentreColumns) {
  const auto page = Picture({"#..#..#", ".......", "##....."});
  int white = 0, left = 0, right = 0;
  EXPECT_EQ(CircleCounts(*page, WholePage(*page), 3, 1, 5, &white, &left, &right), 3);
  EXPECT_EQ(std::tuple(white, left, right), std::tuple(2, 2, 1));
}

}  // namespace
}  // namespace Ostrem
