/*
 * Holds grey levels together with an origin and two step vectors that map each pixel back to the
 * bitmap. Blurring and thresholding change the levels of a copy and keep its mapping, while scan
 * lines and cutouts resample the levels and set a new mapping to match. Measuring a band of scan
 * lines and drawing it go through the same layout and span, so the two agree on which pixels cross
 * the view. Whatever falls outside the source stays white.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include <tavip/platform/barcode/grey_view.h>
#include <tavip/platform/imaging/tav_image.h>
#include <tavip/platform/page/binarize.h>
#include <tavip/platform/page/read_context.h>

namespace Tavrenna {
namespace {

constexpr std::uint8_t kWhite = 255;
constexpr int kMaxSamplesPerSide = 3;

}  // namespace

// Starts out white, so that the resampling methods can simply skip the points that lie outside
// their source.
GreyView::GreyView(int width, int height)
    : m_width(width),
      m_height(height),
      m_levels(static_cast<std::size_t>(width) * height, kWhite) {}

GreyView::GreyView(const Bitmap& bitmap, const Rectangle& area)
    : GreyView(area.Width, area.Height) {
  // The levels begin at the area's corner, so the origin carries its offset back into bitmap
  // coordinates.
  m_origin = {static_cast<double>(area.X), static_cast<double>(area.Y)};
  ReadLevels(TavImage(bitmap).Lock(), area);
}

void GreyView::ReadLevels(const TavmPageStruct* page, const Rectangle& area) {
  TavmContextStruct* context = nullptr;
  ThrowIfFailed(TavmCreateContext(&context, kContextKindRead));
  // Takes ownership before the read, so that the context is released even when the read throws.
  const TavmContextPtr owner(context);
  const TavmRect rect{area.X, area.Y, area.X + area.Width, area.Y + area.Height};
  ThrowIfFailed(TavmReadRect(page, context, 0, rect, m_levels, 0, 0, kFormatGrey8));
}

// Adds up three rows per column first, then three neighbouring column sums, at most 9 * 255 =
// 2295. It reads from this view and writes to the copy, so means never feed into later means. The
// outermost pixels keep their own levels.
GreyView GreyView::Blurred() const {
  GreyView blurred = *this;
  std::vector<std::uint16_t> columns(m_width);
  for (int y = 1; y + 1 < m_height; ++y) {
    const std::uint8_t *above = Row(y - 1), *row = Row(y), *below = Row(y + 1);
    for (int x = 0; x < m_width; ++x) columns[x] = above[x] + row[x] + below[x];
    std::uint8_t* means = blurred.Row(y);
    for (int x = 1; x + 1 < m_width; ++x)
      means[x] = (columns[x - 1] + columns[x] + columns[x + 1]) / 9;
  }
  return blurred;
}

GreyView GreyView::Thresholded() const {
  GreyView bitonal = *this;
  bitonal.ReadLevels(Binarize(AsRaster(), {.type = kThresholdBarcode}).get(), Whole());
  return bitonal;
}

namespace {

// White beyond the view at either end of a band of scan lines: the quiet zone that a symbol
// lying at the edge of the page needs in order to be read.
constexpr int kQuietZone = 64;

// How scan lines at an angle cover a view: the first pixel of the first line, the steps along a
// line and to the next, and the number of lines and of pixels on each.
struct ScanLayout {
  // The start can lie outside the view, since the lines cover the whole box around the turned
  // view.
  PlaneVector start;
  PlaneVector across;
  PlaneVector down;
  int length = 1;
  int lineCount = 1;
};

// Centres the band of lines on the view. For a view of 100 by 50 at 90 degrees and distance 5,
// each line is 50 long and the depth is 100, which takes 20 lines; the first starts at (99, 0) and
// runs down, and the next ones lie to its left.
ScanLayout LayScanLines(int width, int height, double degrees, int distance) {
  const double cos = std::cos(degrees * std::numbers::pi / 180);
  const double sin = std::sin(degrees * std::numbers::pi / 180);
  const int length = std::lround(std::abs(width * cos) + std::abs(height * sin));
  const int depth = std::lround(std::abs(width * sin) + std::abs(height * cos));
  return {.start = {(width - 1) / 2.0 - cos * (length - 1) / 2 + sin * (depth - 1) / 2,
                    (height - 1) / 2.0 - sin * (length - 1) / 2 - cos * (depth - 1) / 2},
          .across = {cos, sin},
          .down = {-sin * distance, cos * distance},
          .length = std::max(length, 1),
          .lineCount = std::max((depth + distance - 1) / distance, 1)};
}

// The steps from `from` along `step` whose point lies in [0, limit), as far as one coordinate
// tells: they narrow [first, last].
void NarrowToInside(double from, double step, int limit, double& first, double& last) {
  constexpr double kParallel = 1e-9;
  // A line parallel to the edge never crosses it, and dividing by its step would blow up: it is
  // either inside all along or, with last before first, nowhere.
  if (std::abs(step) < kParallel) {
    if (from < 0 || from >= limit) last = first - 1;
    return;
  }
  // A negative step meets the far limit first, so the two crossings are put in order below.
  const double entry = -from / step, exit = (limit - from) / step;
  first = std::max(first, std::min(entry, exit));
  last = std::min(last, std::max(entry, exit));
}

PlaneVector LineStart(const ScanLayout& layout, int line) {
  // Half a pixel on, so that cutting off the fraction rounds.
  return layout.start + layout.down * line + PlaneVector{0.5, 0.5};
}

// The pixels of the lines that lie in a view, with a pixel to spare for rounding: together from
// `left` to `right`, and on the longest line.
struct LineSpan {
  int left = 0;
  int right = 0;
  int longest = 0;
};

LineSpan SpanOfLines(const ScanLayout& layout, int width, int height, int first, int count) {
  // Starts inside out, so that the first crossing line sets both ends; if none crosses, right
  // stays below left.
  LineSpan span{.left = layout.length, .right = 0};
  for (int line = first; line < first + count; ++line) {
    double from = 0, to = layout.length - 1;
    NarrowToInside(LineStart(layout, line).x, layout.across.x, width, from, to);
    NarrowToInside(LineStart(layout, line).y, layout.across.y, height, from, to);
    if (from > to) continue;
    // The right end is exclusive: steps 3.2 to 7.5 give 2 to 10, which is pixels 2 to 9.
    const int left = static_cast<int>(std::floor(from)) - 1;
    const int right = static_cast<int>(std::ceil(to)) + 2;
    span = {std::min(span.left, left), std::max(span.right, right),
            std::max(span.longest, right - left)};
  }
  return span;
}

}  // namespace

int GreyView::ScanLineCount(double degrees, int distance) const {
  return LayScanLines(m_width, m_height, degrees, distance).lineCount;
}

GreyView::ScanSpan GreyView::MeasureScanLines(double degrees, int distance, int first,
                                              int count) const {
  const ScanLayout layout = LayScanLines(m_width, m_height, degrees, distance);
  const LineSpan span = SpanOfLines(layout, m_width, m_height, first, count);
  return {std::max(span.right - span.left, 0), span.longest};
}

GreyView GreyView::ScanLines(double degrees, int distance, int first, int count) const {
  const ScanLayout layout = LayScanLines(m_width, m_height, degrees, distance);
  const LineSpan span = SpanOfLines(layout, m_width, m_height, first, count);
  const int left = std::max(span.left - kQuietZone, 0);
  int right = std::min(span.right + kQuietZone, layout.length);
  // A band that misses the view altogether can leave nothing between the ends; one column keeps
  // the new view from being empty.
  if (left >= right) right = left + 1;

  GreyView lines(right - left, count);
  lines.m_across = layout.across;
  lines.m_down = layout.down;
  // Leaves out the half pixel of LineStart, which serves only to pick a pixel, because the origin
  // is in whole-pixel coordinates.
  lines.m_origin = m_origin + layout.start + layout.down * first + layout.across * left;
  for (int line = 0; line < count; ++line) {
    std::uint8_t* levels = lines.Row(line);
    PlaneVector at = LineStart(layout, first + line) + layout.across * left;
    for (int i = 0; i < lines.m_width; ++i, at.x += layout.across.x, at.y += layout.across.y) {
      // Tested before the cast, which would cut -0.3 off to 0 and repeat the edge pixel outside
      // the view.
      if (at.x < 0 || at.y < 0 || at.x >= m_width || at.y >= m_height) continue;
      levels[i] = Row(static_cast<int>(at.y))[static_cast<int>(at.x)];
    }
  }
  return lines;
}

// A reduced pixel is the mean of several samples, which fades specks and grain.
GreyView GreyView::Cut(const Cutout& cutout) const {
  GreyView cut(cutout.Width(), cutout.Height());
  cut.m_across = cutout.frame.across * cutout.step;
  cut.m_down = cut.m_across.TurnedClockwise();
  // Measured from the rounded-up size, not the frame's own, so that the picture stays centred on
  // the frame: a width of 10 at step 3 makes 4 columns, which reach 1 pixel beyond either side.
  const PlaneVector corner =
      cutout.frame.At(-cut.m_width * cutout.step / 2, -cut.m_height * cutout.step / 2);
  // The middle of the first pixel, less the half by which the frame's pixel squares differ from
  // the bitmap's whole coordinates.
  cut.m_origin = m_origin + corner + (cut.m_across + cut.m_down) * 0.5 - PlaneVector{0.5, 0.5};

  // A step of 2.5 takes 2 samples a side, 4 in all; a step below 1 takes a single one and leaves
  // the smoothing to LevelAt.
  const int samples = std::clamp(static_cast<int>(cutout.step), 1, kMaxSamplesPerSide);
  std::vector<PlaneVector> offsets;
  for (int i = 0; i < samples * samples; ++i) {
    // The samples sit in the middle of equal cells: with 2 a side, at a quarter and three quarters
    // of the pixel.
    offsets.push_back((cut.m_across * (i % samples + 0.5) + cut.m_down * (i / samples + 0.5)) *
                      (1.0 / samples));
  }

  for (int y = 0; y < cut.m_height; ++y) {
    for (int x = 0; x < cut.m_width; ++x) {
      const PlaneVector pixel = corner + cut.m_across * x + cut.m_down * y;
      double sum = 0;
      for (const PlaneVector offset : offsets) sum += LevelAt(pixel + offset);
      cut.Row(y)[x] = static_cast<std::uint8_t>(sum / offsets.size() + 0.5);
    }
  }
  return cut;
}

double GreyView::LevelAt(PlaneVector point) const {
  if (point.x < 0 || point.y < 0 || point.x >= m_width || point.y >= m_height) return kWhite;
  // Levels belong to pixel centres, so 3.75 becomes 3.25, a quarter of the way from pixel 3 to
  // pixel 4. In the outer half of an edge pixel there is no further neighbour, and its own level
  // counts.
  const double x = std::max(point.x - 0.5, 0.0), y = std::max(point.y - 0.5, 0.0);
  const int left = static_cast<int>(x), right = std::min(left + 1, m_width - 1);
  const int top = static_cast<int>(y), bottom = std::min(top + 1, m_height - 1);
  const auto inRow = [&](const std::uint8_t* row) {
    return row[left] + (row[right] - row[left]) * (x - left);
  };
  const double upper = inRow(Row(top));
  return upper + (inRow(Row(bottom)) - upper) * (y - top);
}

std::vector<std::uint8_t> GreyView::LevelsAlong(PlaneVector from, PlaneVector step,
                                                int count) const {
  std::vector<std::uint8_t> levels(std::max(count, 0), kWhite);
  // Moves the point from bitmap coordinates into this view, which works only while its pixels are
  // the bitmap's own; the half makes the cast round.
  PlaneVector at = from - m_origin + PlaneVector{0.5, 0.5};
  for (std::uint8_t& level : levels) {
    if (at.x >= 0 && at.y >= 0 && at.x < m_width && at.y < m_height) {
      level = Row(static_cast<int>(at.y))[static_cast<int>(at.x)];
    }
    at = at + step;
  }
  return levels;
}

void GreyView::Whiten(const Rectangle& area) {
  for (int y = area.Y; y < area.GetBottom(); ++y) {
    std::fill_n(Row(y) + area.X, area.Width, kWhite);
  }
}

Point NearestPixel(PlaneVector point) {
  return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

Point GreyView::ToBitmap(int x, int y) const {
  return NearestPixel(InBitmap(x, y));
}

PlaneVector GreyView::InBitmap(double x, double y) const {
  return m_origin + m_across * x + m_down * y;
}

// Undoes InBitmap by solving its two equations. The steps are at right angles, so the determinant
// is zero only if one of them has no length. With rows 5 pixels apart, a point 10 below the origin
// comes out at row 2.
PlaneVector GreyView::FromBitmap(PlaneVector point) const {
  const PlaneVector offset = point - m_origin;
  const double determinant = m_across.x * m_down.y - m_across.y * m_down.x;
  return {(offset.x * m_down.y - offset.y * m_down.x) / determinant,
          (m_across.x * offset.y - m_across.y * offset.x) / determinant};
}

}  // namespace Tavrenna
