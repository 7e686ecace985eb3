// Each row is widened once, into a buffer, and that buffer is then ANDed into the rows above and
// below. So the vertical step costs whole rows, however many runs they hold.
#include <algorithm>
#include <bit>
#include <vector>

#include <tavip/kit/core/fatten.h>
#include <tavip/kit/core/invert.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/runs.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace Ostrem {
namespace {

constexpr int kRowsPerReport = 512;
constexpr int kMaxShiftedReach = 6;

// Progress steps.
constexpr int kStepFatten = 1;
constexpr int kStepSmear = 2;
constexpr int kStepBeforeThinning = 3;
constexpr int kStepAfterThinning = 4;

bool CancelledAfterRow(const tag_IMAGEREC& image, int y, int step) {
  return (y + 1) % kRowsPerReport == 0 && Cancelled(image, kProgressFatten, step);
}

// No distance has more effect than the size of the largest image, and sums of these are safe.
int Bounded(int distance) {
  return std::clamp(distance, -kMaxImageSize, kMaxImageSize);
}

// Paints the runs, lengthened at both ends, as far as column `to`; no pixel is painted twice.
void PaintWidened(std::uint8_t* row, const tag_RUNLIST& runs, int left, int right, int to) {
  int painted = 0;
  for (const tag_RUN& run : runs) {
    const int from = std::max(run.start - left, painted);
    const int end = std::min(run.end + 1 + right, to);
    if (from >= end) continue;
    FillBits(row, from, end, kBlackByte);
    painted = end;
  }
}

// PaintWidened as far as the last column but one, without finding the runs: for a few pixels it is
// quicker to lay shifted copies of the row over each other.
void PaintShifted(std::uint8_t* target, const std::uint8_t* row, int width, int left, int right) {
  Word before = 0;
  Word pixels = BlackBits(row, 0, width);
  for (int x = 0; x < width; x += kWordBits) {
    const Word after = x + kWordBits < width ? BlackBits(row, x + kWordBits, width) : 0;
    Word black = pixels;
    for (int i = 1; i <= left; ++i) black |= pixels << i | after >> (kWordBits - i);
    for (int i = 1; i <= right; ++i) black |= pixels >> i | before << (kWordBits - i);
    black &= LeftBits(std::min(width - 1 - x, kWordBits));
    StoreBytes(target + x / 8, BytesForPixels(width - x), ~black);
    before = pixels;
    pixels = after;
  }
}

TAVIP_HOT_LOOP void AddBlack(std::uint8_t* __restrict target, const std::uint8_t* __restrict black,
                             std::ptrdiff_t bytes) {
  for (std::ptrdiff_t i = 0; i < bytes; ++i) target[i] &= black[i];
}

void AddToRows(tag_IMAGEREC& image, const std::uint8_t* black, int first, int last) {
  for (int y = std::max(first, 0); y <= std::min(last, image.height - 1); ++y) {
    AddBlack(image.Row(y), black, image.stride);
  }
}

// Without widening no runs are needed, and many rows can be moved at once.
ZrmResult FattenColumns(tag_IMAGEREC& image, int up, int down) {
  std::vector<std::uint8_t> pixels(image.Row(0), image.Row(image.height));
  tag_IMAGEREC before = image;
  before.pixels = pixels.data();
  WhitenRowPadding(before);
  for (int top = 0; top < image.height; top += kRowsPerReport) {
    const int bottom = std::min(top + kRowsPerReport, image.height);
    for (int shift = -std::max(up, 0); shift <= std::max(down, 0); ++shift) {
      const int first = std::max(top, -shift);
      const int end = std::min(bottom, image.height - shift);
      if (shift == 0 || first >= end) continue;
      AddBlack(image.Row(first + shift), before.Row(first), before.Row(end) - before.Row(first));
    }
    if (CancelledAfterRow(image, bottom - 1, kStepFatten)) return kErrCancelled;
  }
  return 1;
}

ZrmResult FattenRows(tag_IMAGEREC& image, int left, int right, int up, int down, bool restore) {
  const std::vector<std::uint8_t> before(image.Row(0), image.Row(image.height));
  std::vector<std::uint8_t> black(image.stride);
  const bool shortReach = std::min(left, right) >= 0 && std::max(left, right) <= kMaxShiftedReach;
  tag_RUNLIST runs;
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = before.data() + (image.Row(y) - image.Row(0));
    if (NextBlack(row, 0, image.width) < image.width) {
      std::fill(black.begin(), black.end(), kWhiteByte);
      if (shortReach) {
        PaintShifted(black.data(), row, image.width, left, right);
      } else {
        GetRowRuns(0, image.width, runs, row);
        PaintWidened(black.data(), runs, left, right, image.width - 1);
      }
      AddToRows(image, black.data(), y, y);
      // This covers all that the widening painted, which never leaves the width.
      if (restore) CopyBits(black.data(), 0, row, 0, image.width);
      AddToRows(image, black.data(), y - up, y - 1);
      AddToRows(image, black.data(), y + 1, y + down);
    }
    if (CancelledAfterRow(image, y, kStepFatten)) return kErrCancelled;
  }
  return 1;
}

// Within a word each shift doubles the smear. What goes beyond it comes from its last black pixel.
TAVIP_HOT_LOOP void SmearRow(std::uint8_t* row, int width, int distance) {
  const int length = std::min(distance + 1, kWordBits);
  int reach = 0;
  for (int x = 0; x < width; x += kWordBits) {
    const Word black = BlackBits(row, x, width);
    if (black == 0 && reach <= x) continue;
    Word smeared = black;
    for (int done = 1; done < length; done *= 2)
      smeared |= smeared >> std::min(done, length - done);
    smeared |= LeftBits(std::clamp(reach - x, 0, kWordBits));
    if (black != 0) reach = x + kWordBits - std::countr_zero(black) + distance;
    smeared &= LeftBits(std::min(width - x, kWordBits));
    StoreWord(row + x / 8, LoadWord(row + x / 8) & ~smeared);
  }
}

}  // namespace

ZrmResult FattenSides(tag_IMAGEREC& image, int left, int right, int up, int down, bool restore) {
  return Guarded([&] {
    if (left == 0 && right == 0 && restore) return FattenColumns(image, Bounded(up), Bounded(down));
    return FattenRows(image, Bounded(left), Bounded(right), Bounded(up), Bounded(down), restore);
  });
}

ZrmResult FattenSides(ImageHandle image, int left, int right, int up, int down, bool restore) {
  return OnImage(image, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    return FattenSides(page, left, right, up, down, restore);
  });
}

ZrmResult Fatten(tag_IMAGEREC& image, int distance, int direction) {
  const bool both = direction == kFattenCross || direction == kFattenBox;
  if (!both && direction != kFattenAcross && direction != kFattenUpAndDown) return 1;
  const int across = direction == kFattenUpAndDown ? 0 : distance;
  const int upAndDown = direction == kFattenAcross ? 0 : distance;
  return FattenSides(image, across, across, upAndDown, upAndDown, direction != kFattenBox);
}

ZrmResult Fatten(ImageHandle image, int distance, int direction) {
  return OnImage(image, Access::kReadWrite,
                 [&](tag_IMAGEREC& page) { return Fatten(page, distance, direction); });
}

ZrmResult FattenAndMask(tag_IMAGEREC& image, const tag_IMAGEREC& mask, int distance) {
  return Guarded([&] {
    const ZrmResult result = Fatten(image, distance, kFattenBox);
    OrImageBits(image, mask);
    return result;
  });
}

ZrmResult FattenAndMask(ImageHandle image, ImageHandle mask, int distance) {
  tag_IMAGEREC* page = PreparedRecord(image, Access::kReadWrite);
  const tag_IMAGEREC* allowed = PreparedRecord(mask);
  return page && allowed ? FattenAndMask(*page, *allowed, distance) : kErrBadHandle;
}

ZrmResult ThinSides(ImageHandle image, int left, int right, int up, int down, bool restore) {
  return OnImage(image, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    InvertCore(page);
    const ZrmResult result = FattenSides(page, left, right, up, down, restore);
    InvertCore(page);
    return result;
  });
}

ZrmResult Thin(ImageHandle image, int distance, int direction) {
  return OnImage(image, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    const bool large = std::min(page.width, page.height) > kRowsPerReport;
    InvertCore(page);
    // A cancel inverts back too, so that the page never comes back in negative.
    const ZrmResult result = [&] {
      if (large && Cancelled(page, kProgressFatten, kStepBeforeThinning)) return kErrCancelled;
      const ZrmResult fattened = Fatten(page, distance, direction);
      if (large && Cancelled(page, kProgressFatten, kStepAfterThinning)) return kErrCancelled;
      return fattened;
    }();
    InvertCore(page);
    return result;
  });
}

ZrmResult SmearRight(ImageHandle image, int distance) {
  return OnImage(image, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    for (int y = 0; y < page.height; ++y) {
      SmearRow(page.Row(y), page.width, Bounded(distance));
      if (CancelledAfterRow(page, y, kStepSmear)) return kErrCancelled;
    }
    return image;
  });
}

}  // namespace Ostrem
