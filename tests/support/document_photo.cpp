/*
 * Makes a photo by working backwards: the centre of each photo pixel is projected onto the sheet
 * and takes the level printed there, or that of the ground. SheetCorners sends the corners the
 * other way through the same Camera. Both get their measures from SheetLayout, so the corners fit
 * the picture as long as they are given the same scene.
 */
#include "support/document_photo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "support/text_page.h"

namespace TavIpTest {
namespace {

using TavIpLib::Photo::RawArray;
using TavIpLib::Photo::RawImage;
using TavIpLib::Photo::RawPoint;

constexpr double kSheetWidthInches = 8.5;
constexpr std::uint8_t kInk = 30;
constexpr int kTintPerChannel = 6;

struct Point {
  double x;
  double y;
};

// Maps between the photo and the sheet, whose own origin is its centre.
class Camera {
 public:
  explicit Camera(const PhotoScene& scene)
      : m_centre{scene.width / 2.0, scene.height / 2.0},
        m_cos(std::cos(scene.clockwiseDegrees * std::numbers::pi / 180)),
        m_sin(std::sin(scene.clockwiseDegrees * std::numbers::pi / 180)),
        m_nearing(scene.tilt / (m_centre.y * scene.sheetShare)) {}

  Point ToPhoto(Point onSheet) const {
    // The divisor falls from top to bottom, which widens the lower rows. With a tilt of 0.1 and a
    // sheet 420 high, m_nearing is 0.1 / 210, so the top edge (y = -210) is divided by 1.1 and the
    // bottom edge by 0.9.
    const double depth = 1 - m_nearing * onSheet.y;
    return {m_centre.x + (onSheet.x * m_cos - onSheet.y * m_sin) / depth,
            m_centre.y + (onSheet.x * m_sin + onSheet.y * m_cos) / depth};
  }

  // Must stay the exact inverse of ToPhoto: it undoes the turn first, then the tilt. Since
  // upright.y is Y / (1 - nY), 1 / (1 + n * upright.y) gives back the divisor 1 - nY.
  Point ToSheet(Point inPhoto) const {
    const double x = inPhoto.x - m_centre.x;
    const double y = inPhoto.y - m_centre.y;
    const Point upright{x * m_cos + y * m_sin, y * m_cos - x * m_sin};
    const double depth = 1 / (1 + m_nearing * upright.y);
    return {upright.x * depth, upright.y * depth};
  }

 private:
  Point m_centre;
  double m_cos;
  double m_sin;
  double m_nearing;  // How much nearer the sheet comes with each row.
};

TextPageLayout SheetLayout(const PhotoScene& scene) {
  const int width = static_cast<int>(scene.width * scene.sheetShare);
  return {.width = width,
          .height = static_cast<int>(scene.height * scene.sheetShare),
          .margin = width / 12,
          .dpi = static_cast<int>(width / kSheetWidthInches),
          .points = 12,
          .paper = scene.paper,
          .ink = kInk};
}

int LevelAt(const GreyPixels& sheet, Point onSheet, int ground) {
  const double x = onSheet.x + sheet.width / 2.0;
  const double y = onSheet.y + sheet.height / 2.0;
  // Tested before the casts, which cut towards zero and would take -0.5 for column 0.
  const bool inside = x >= 0 && x < sheet.width && y >= 0 && y < sheet.height;
  return inside ? sheet.At(static_cast<int>(x), static_cast<int>(y)) : ground;
}

}  // namespace

RawImage DrawDocumentPhoto(const PhotoScene& scene) {
  const GreyPixels sheet = DrawTextPage(SheetLayout(scene));
  const Camera camera(scene);
  // Left at its default seed, so that the noise repeats from call to call.
  std::minstd_rand random;

  RawImage photo(scene.width, scene.height, scene.channels);
  for (int y = 0; y < scene.height; ++y) {
    for (int x = 0; x < scene.width; ++x) {
      const Point onSheet = camera.ToSheet({x + 0.5, y + 0.5});
      // Measured on the sheet, so the spot is tilted along with it. A radius of 0 gives no glare,
      // as no square is below 0.
      const bool glare =
          onSheet.x * onSheet.x + onSheet.y * onSheet.y < scene.glareRadius * scene.glareRadius;
      // A noise of 10 gives a remainder of 0..20 and so -10..10. The number is drawn under glare
      // too, which keeps the noise elsewhere the same whatever the radius.
      const int noise = static_cast<int>(random() % (2 * scene.noise + 1)) - scene.noise;
      const int level = LevelAt(sheet, onSheet, scene.ground) + noise;
      for (int c = 0; c < photo.Channels(); ++c) {
        photo.Pixel(x, y)[c] = glare ? 255 : std::clamp(level - c * kTintPerChannel, 0, 255);
      }
    }
  }
  return photo;
}

RawArray<RawPoint> SheetCorners(const PhotoScene& scene) {
  const TextPageLayout sheet = SheetLayout(scene);
  RawArray<RawPoint> corners;
  // Halves of the sheet's size, from its centre. Untilted and unturned, the default scene has its
  // first corner at (400 - 280, 300 - 210) = (120, 90).
  for (const Point side : {Point{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}) {
    const Point corner = Camera(scene).ToPhoto({side.x * sheet.width, side.y * sheet.height});
    corners.Push(
        {static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y))});
  }
  return corners;
}

}  // namespace TavIpTest
