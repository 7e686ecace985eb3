#include <gmock/gmock.h>

#include <tavip/platform/barcode/sightings.h>

namespace Tavrenna {

void PrintTo(const EngineResult& symbol, std::ostream* out) {
  *out << symbol.text << " at " << symbol.area.ToString() << ", confidence " << symbol.confidence;
}

}  // namespace Tavrenna

namespace TavIpTest {
namespace {

using namespace Tavrenna;

EngineResult SightingOf(const std::string& text, const Rectangle& box, int confidence) {
  EngineResult sighting{.type = EngineType::kDataBarExpanded,
                        .text = text,
                        .data = {text.begin(), text.end()},
                        .confidence = confidence};
  const int right = box.X + box.Width - 1, bottom = box.Y + box.Height - 1;
  sighting.corners = {Point{box.X, box.Y}, {right, box.Y}, {right, bottom}, {box.X, bottom}};
  return sighting;
}

// A symbol whose bars could not be followed on some lines is seen there as slivers a pixel high,
// which lie apart from each other, and whole where they could: in whatever order, it is listed
// once, whole, and a second label alike beside it stands on its own.
TEST(Sightings, ASymbolSeenInSliversAndWholeIsListedOnceWhole) {
  const Rectangle whole{200, 300, 400, 70}, twin{200, 500, 400, 70};
  const std::vector<Rectangle> slivers{{200, 310, 400, 1}, {200, 320, 400, 1}, {200, 330, 400, 1}};
  for (const std::size_t wholeAt : {std::size_t{0}, std::size_t{2}, slivers.size()}) {
    SCOPED_TRACE(wholeAt);
    Sightings sightings({0, 0, 1000, 1000});
    sightings.Add(SightingOf("label", twin, 100));
    for (std::size_t i = 0; i <= slivers.size(); ++i) {
      if (i == wholeAt) sightings.Add(SightingOf("label", whole, 100));
      if (i < slivers.size()) sightings.Add(SightingOf("label", slivers[i], 0));
    }
    EXPECT_THAT(sightings.Take(100),
                testing::ElementsAre(testing::Field(&EngineResult::area, whole),
                                     testing::Field(&EngineResult::area, twin)));
  }
}

}  // namespace
}  // namespace TavIpTest
