/*
 * Reduces two measured ratios to a count of quarter turns that serves both directions:
 * OrientBySkew turns the image by the rest of a full circle, and MapOrientedRect takes a rectangle
 * back by the count itself. MapDeskewedRect undoes the steps in reverse order, first the quarter
 * turns and then the rotation about the centre, and boxes the corners.
 */
#include <cmath>
#include <utility>

#include <tavip/kit/cleanup/deskew/orientation.h>
#include <tavip/kit/cleanup/skew/angles.h>
#include <tavip/kit/core/turns.h>

namespace Ostrem {
namespace {

// Codes: of an orientation the first three, of OrientImage all.
constexpr int kQuarterTurn = 1;
constexpr int kHalfTurn = 2;
constexpr int kThreeQuarterTurn = 3;
constexpr int kUpsideDown = 4;
constexpr int kMirror = 8;

constexpr int kQuartersInFullTurn = 4;

// Neither 0 nor 100 and above asks for a turn.
bool IsBelowPar(int ratio) {
  return ratio != 0 && ratio < 100;
}

}  // namespace

int OrientationCode(const tag_SKEW& skew) {
  return (IsBelowPar(skew.dominanceRatio) ? kQuarterTurn : 0) |
         (IsBelowPar(skew.orientationRatio) ? kHalfTurn : 0);
}

ZrmResult OrientImage(ImageHandle image, int code) {
  // Quarter turns win over flips: code 6 turns by 180 degrees and its 4 is ignored.
  const int turn = code & kThreeQuarterTurn;
  if (turn == kQuarterTurn) return Rotate90ByHandle(image);
  if (turn == kHalfTurn) return Rotate180ByHandle(image);
  if (turn == kThreeQuarterTurn) return Rotate270ByHandle(image);
  if (code & kUpsideDown) return FlipHorz(image);
  return code & kMirror ? FlipVert(image) : kOk;
}

ZrmResult OrientBySkew(ImageHandle image, const tag_SKEW* skew) {
  if (!skew) return kErrBadArgument;
  // Code 1 gives 3 quarter turns; the remainder makes 4 - 0 into no turn.
  return OrientImage(image, (kQuartersInFullTurn - OrientationCode(*skew)) % kQuartersInFullTurn);
}

int MapOrientedRect(int width, int height, const tag_SKEW& skew, tag_RECT& rect) {
  const auto [left, top, right, bottom] = rect;
  const int code = OrientationCode(skew);
  // With a height of 200, left 10, top 20, right 30, bottom 40 become 160, 10, 180, 30.
  if (code == kQuarterTurn) rect = MakeRect(height - bottom, left, height - top, right);
  if (code == kHalfTurn) {
    rect = MakeRect(width - right, height - bottom, width - left, height - top);
  }
  if (code == kThreeQuarterTurn) rect = MakeRect(top, width - right, bottom, width - left);
  return code & kQuarterTurn;
}

tag_POINT RotatePoint(int originalWidth, int originalHeight, int width, int height, int angle,
                      const tag_POINT& point) {
  const double sine = std::sin(TurnRadians(angle));
  const double cosine = std::cos(TurnRadians(angle));
  const int dx = point.x - width / 2;
  const int dy = point.y - height / 2;
  const tag_POINT centre{originalWidth / 2, originalHeight / 2};
  return {static_cast<int>(dx * cosine - dy * sine + centre.x),
          static_cast<int>(dx * sine + dy * cosine + centre.y)};
}

tag_RECT MapDeskewedRect(int originalWidth, int originalHeight, int width, int height,
                         const tag_SKEW& skew, tag_RECT rect) {
  // The rotation came before the quarter turns, so its centre needs the size the page had then.
  if (MapOrientedRect(width, height, skew, rect)) std::swap(width, height);
  const auto corner = [&](int x, int y) {
    return RotatePoint(originalWidth, originalHeight, width, height, skew.rowAngle, {x, y});
  };
  const tag_POINT topLeft = corner(rect.left, rect.top);
  const tag_POINT topRight = corner(rect.right, rect.top);
  const tag_POINT bottomRight = corner(rect.right, rect.bottom);
  const tag_POINT bottomLeft = corner(rect.left, rect.bottom);
  // Going back turns clockwise for a positive angle, so the bottom left corner lies furthest left
  // and the top left one highest.
  return skew.rowAngle > 0 ? MakeRect(bottomLeft.x, topLeft.y, topRight.x, bottomRight.y)
                           : MakeRect(topLeft.x, topRight.y, bottomRight.x, bottomLeft.y);
}

}  // namespace Ostrem
