/*
 * Builds kit images from drawings, noise and text pages, and turns kit images back into PixelGrid
 * for comparison. Pictures start as a PixelGrid that is copied pixel by pixel into a blank kit
 * image, so a kit must be running. LooksLike compares and explains on the grid side. ProgressLog
 * listens to the kit through a global pointer, so just one can be in use at a time.
 */
#include "support/kit_pictures.h"

#include <algorithm>
#include <ostream>
#include <random>

#include <tavip/kit/api/lifecycle.h>
#include <tavip/kit/core/progress.h>

namespace TavIpTest {
namespace {

using namespace Ostrem;

constexpr int kLargestDrawnSide = 100;

// The log that the installed callback writes to; null when there is none.
ProgressLog* g_progressLog;

// A bad handle gives a zeroed record, from which PixelGrid makes a 0 x 0 grid.
tag_IMAGEREC RecordOrNothing(ImageHandle image) {
  const tag_IMAGEREC* record = PreparedRecord(image);
  return record ? *record : tag_IMAGEREC{};
}

}  // namespace

KitScope::KitScope() {
  KitStartup();
}

// Counts before the shutdown, while there is still a running kit to ask.
KitScope::~KitScope() {
  EXPECT_EQ(CountImages(), 0) << "images were left in the kit";
  EXPECT_EQ(CountRois(), 0) << "ROIs were left in the kit";
  KitShutdown();
}

// Index(0, height) is width * height, the number of pixels, which start out white. It reads
// m_width, so that member must be declared before m_black.
PixelGrid::PixelGrid(int width, int height)
    : m_width(width), m_height(height), m_black(Index(0, height)) {}

// The first row sets the width, so there must be one. A row of another length fails the test, but
// does no harm: Set drops what sticks out, and what is lacking stays white.
PixelGrid::PixelGrid(std::initializer_list<std::string_view> rows)
    : PixelGrid(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size())) {
  int y = 0;
  for (const std::string_view row : rows) {
    EXPECT_EQ(std::ssize(row), m_width) << "in row " << y << " of a drawing";
    for (int x = 0; x < std::ssize(row); ++x) Set(x, y, row[x] == '#');
    ++y;
  }
}

PixelGrid::PixelGrid(const GreyPixels& grey)
    : PixelGrid(Where(grey.width, grey.height, [&](int x, int y) { return grey.IsDark(x, y); })) {}

PixelGrid::PixelGrid(const tag_IMAGEREC& image)
    : PixelGrid(
          Where(image.width, image.height, [&](int x, int y) { return IsBlackAt(image, x, y); })) {}

PixelGrid::PixelGrid(const ScopedImage& image) : PixelGrid(image.Handle()) {}

PixelGrid::PixelGrid(ImageHandle image) : PixelGrid(RecordOrNothing(image)) {}

int PixelGrid::CountBlack() const {
  return static_cast<int>(std::count(m_black.begin(), m_black.end(), 1));
}

// All four edges are part of the rectangle, and Set ignores what lies outside the grid.
void PixelGrid::Fill(const tag_RECT& rect, bool black) {
  for (int y = rect.top; y <= rect.bottom; ++y) {
    for (int x = rect.left; x <= rect.right; ++x) Set(x, y, black);
  }
}

std::ostream& operator<<(std::ostream& out, const PixelGrid& grid) {
  out << grid.Width() << " x " << grid.Height() << " pixels";
  if (std::max(grid.Width(), grid.Height()) > kLargestDrawnSide) return out;
  for (int y = 0; y < grid.Height(); ++y) {
    out << "\n    ";
    for (int x = 0; x < grid.Width(); ++x) out << (grid.IsBlack(x, y) ? '#' : '.');
  }
  return out << '\n';
}

PixelGrid RandomGrid(int width, int height, unsigned seed, double blackShare, int meanRun) {
  std::mt19937 random(seed);
  bool black = false;
  return PixelGrid::Where(width, height, [&](int x, int) {
    // A colour is drawn at the start of a row and then at one pixel in meanRun on average, which
    // must not be 0. The numbers run from 0 to 2^32 - 1, so a share of 1 is always black and 0
    // never; 0.25 is black below 2^30. A new draw may repeat the old colour, so stretches can be
    // longer than meanRun.
    if (x == 0 || random() % meanRun == 0) black = random() < blackShare * 0x1p32;
    return black;
  });
}

ScopedImage Picture(const PixelGrid& pixels) {
  ScopedImage picture = BlankPicture(pixels.Width(), pixels.Height());
  // BlankPicture has already failed the test; this avoids writing through an empty image.
  if (!picture) return picture;
  tag_IMAGEREC& image = *picture;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (pixels.IsBlack(x, y)) SetBlackAt(image, x, y);
    }
  }
  return picture;
}

ScopedImage Picture(std::initializer_list<std::string_view> rows) {
  return Picture(PixelGrid(rows));
}

ScopedImage BlankPicture(int width, int height) {
  ScopedImage picture(NewBlankImage(width, height));
  EXPECT_GT(picture.Handle(), 0) << "no image could be made; is the kit running?";
  return picture;
}

ScopedImage RandomPicture(int width, int height, unsigned seed, double blackShare, int meanRun) {
  return Picture(RandomGrid(width, height, seed, blackShare, meanRun));
}

ScopedImage TextPicture(const TextPageLayout& layout) {
  ScopedImage page = Picture(PixelGrid(DrawTextPage(layout)));
  // Replaces the resolution of the blank image by the one the text was laid out for.
  if (page) page->verticalDpi = page->horizontalDpi = static_cast<std::uint16_t>(layout.dpi);
  return page;
}

bool HasWhitePadding(const tag_IMAGEREC& image) {
  for (int y = 0; y < image.rotatedStride * 8; ++y) {
    // Rows of the image are checked from its width on, rows below it from column 0. At a width of
    // 10 and a stride of 4 bytes that is columns 10 to 31.
    for (int x = y < image.height ? image.width : 0; x < image.stride * 8; ++x) {
      if (IsBlack(image.Row(y), x)) return false;
    }
  }
  return true;
}

bool LooksLike::MatchAndExplain(const PixelGrid& actual, std::ostream* out) const {
  if (actual == m_expected) return true;
  // Without a stream only the verdict is wanted.
  if (!out) return false;
  *out << "which is " << actual;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      if (actual.IsBlack(x, y) == m_expected.IsBlack(x, y)) continue;
      *out << " and first differs at (" << x << ", " << y << ")";
      return false;
    }
  }
  // Reached when the grids differ just in size, or in black pixels beyond the actual grid, which
  // the loops do not visit.
  return false;
}

void LooksLike::DescribeTo(std::ostream* out) const {
  *out << "looks like " << m_expected;
}

void LooksLike::DescribeNegationTo(std::ostream* out) const {
  *out << "differs from " << m_expected;
}

ProgressLog::ProgressLog(int cancelAt) : m_cancelAt(cancelAt) {
  // Set before the callback is installed, as the callback uses it unchecked. It has to be global
  // because a lambda passed as a plain function cannot capture.
  g_progressLog = this;
  InstallProgressProc(
      [](void*, int code, int step, ImageHandle) -> int {
        ProgressLog& log = *g_progressLog;
        log.m_reports.push_back({code, step});
        // The report just added is counted. With cancelAt 3 the sizes 1 and 2 return 1 to go on,
        // and size 3 returns 0 to cancel.
        return log.m_cancelAt == 0 || std::ssize(log.m_reports) < log.m_cancelAt;
      },
      nullptr);
}

ProgressLog::~ProgressLog() {
  // The callback goes first, so that it cannot meet the null pointer.
  InstallProgressProc(nullptr, nullptr);
  g_progressLog = nullptr;
}

std::ostream& operator<<(std::ostream& out, const ProgressLog::Report& report) {
  return out << "(code " << report.code << ", step " << report.step << ")";
}

}  // namespace TavIpTest

namespace Ostrem {

// These printers must live in the namespace of their types, where GoogleTest finds them by
// argument-dependent lookup.
void PrintTo(const tag_RECT& rect, std::ostream* out) {
  *out << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ")";
}

void PrintTo(const tag_IMAGEREC& image, std::ostream* out) {
  *out << "a record of " << image.width << " x " << image.height;
}

void PrintTo(const ScopedImage& image, std::ostream* out) {
  *out << "image " << image.Handle();
}

}  // namespace Ostrem
