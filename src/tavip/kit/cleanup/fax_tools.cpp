/*
 * Repairs three traits of received faxes: rows at half resolution, blank bands that cut through
 * text, and the sender's line of small print at the top. Stretching builds a new image and only
 * reads the page, while the other two change the page in place. Both of those first gather
 * evidence, as bands of rows or as boxes of small objects, and leave the page's content alone when
 * it is too weak. Each public function reaches its page through WithWorkImage.
 */
#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

#include <tavip/kit/cleanup/fax_tools.h>
#include <tavip/kit/cleanup/morphology/rule_pass.h>
#include <tavip/kit/core/bit_tables.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/runtime/rounding.h>

namespace Ostrem {
namespace {

// --- Stretching

constexpr MorphRule kInsideOfStep = ".../WWB/.B.";

// A page of 204 by 98 dpi gives 48 and counts as half; one of 204 by 196 gives 96 and does not.
// Without a horizontal resolution there is nothing to compare, and the division would fail.
bool HasHalfResolution(const tag_IMAGEREC& page) {
  if (page.horizontalDpi == 0) return false;
  const int percent = page.verticalDpi * 100 / page.horizontalDpi;
  return percent >= 40 && percent <= 60;
}

ZrmResult Stretch(const tag_IMAGEREC& page) {
  tag_IMAGEREC description = DescribeImage(page.width, 2 * page.height);
  description.verticalDpi = Tavrenna::Saturate<std::uint16_t>(2 * page.verticalDpi);
  description.horizontalDpi = page.horizontalDpi;
  ScopedImage stretched(AddImageRecord(description));
  if (!stretched) return stretched.Handle();
  DoubleRows(page, *stretched);

  // Doubled rows turn a slanted edge into steps two rows high. The rule's centre is a white pixel
  // with white on its left and black on its right and below it: the notch inside such a step.
  const ScopedRuleSlot steps({kInsideOfStep}, kRuleAllVariants);
  if (!steps) return steps.Slot();
  const ZrmResult result = ApplyRuleCore(*stretched, steps.Slot(), kSkipWhiteWindows);
  // The new image leaves its scope only on success; after a failed pass it is dropped.
  return result < 0 ? result : stretched.Release();
}

// --- Blank bands

constexpr int kMaxBandRows = 40;
// Later gaps stay as they are: the rows below the last band found move up in one piece.
constexpr int kMaxBands = 100;

// The rows [top, end).
struct Band {
  int top;
  int end;
};

// Two rows that were neighbours before a gap came between them share most of their black. Solid
// stretches prove nothing, since any two ruled lines have them in common.
bool BelongTogether(const tag_IMAGEREC& page, int upperRow, int lowerRow) {
  // White bits are set, so the OR of two bytes is black only where both are. With 100 black pixels
  // in the upper row, 71 shared ones pass and 70 do not. The share is measured against the upper
  // row alone; the lower one needs only the minimum of black.
  constexpr int kMinBlack = 71;
  constexpr int kSharedPercent = 70;
  int upperBlack = 0;
  int lowerBlack = 0;
  int shared = 0;
  for (int i = 0; i < page.stride; ++i) {
    const std::uint8_t upper = page.Row(upperRow)[i];
    const std::uint8_t lower = page.Row(lowerRow)[i];
    if ((upper | lower) == kBlackByte) continue;
    upperBlack += kBitTables.blackCount[upper];
    lowerBlack += kBitTables.blackCount[lower];
    shared += kBitTables.blackCount[upper | lower];
  }
  return std::min(upperBlack, lowerBlack) >= kMinBlack &&
         shared * 100 > upperBlack * kSharedPercent;
}

std::vector<Band> FindInsertedBands(const tag_IMAGEREC& page) {
  std::vector<Band> bands;
  // A gap is judged only between two rows with black, so the blank margins above the first and
  // below the last are never bands. Black rows 10 and 15 with nothing between them give a gap of 4
  // and the band [11, 15).
  int lastBlackRow = -1;
  for (int y = 0; y < page.height && std::ssize(bands) < kMaxBands; ++y) {
    if (NextBlack(page.Row(y), 0, page.width) == page.width) continue;
    const int gap = y - lastBlackRow - 1;
    if (lastBlackRow >= 0 && gap > 0 && gap <= kMaxBandRows &&
        BelongTogether(page, lastBlackRow, y)) {
      bands.push_back({lastBlackRow + 1, y});
    }
    lastBlackRow = y;
  }
  return bands;
}

ZrmResult CloseInsertedBands(tag_IMAGEREC& page) {
  // BelongTogether counts whole bytes up to the stride, so stray black in the padding would
  // distort its figures.
  WhitenRowPadding(page);
  const std::vector<Band> bands = FindInsertedBands(page);
  if (bands.empty()) return 0;
  // Bands come in order from the top, so each stretch moves up over rows already dealt with. On a
  // page of 100 rows with bands [10, 14) and [30, 35), rows 14 to 29 go to 10 to 25, rows 35 to 99
  // go to 26 to 90, and the last 9 are whitened.
  std::uint8_t* next = page.Row(bands.front().top);
  for (auto band = bands.begin(); band != bands.end(); ++band) {
    const int keptEnd = band + 1 == bands.end() ? page.height : band[1].top;
    next = std::copy(page.Row(band->end), page.Row(keptEnd), next);
  }
  std::fill(next, page.Row(page.height), kWhiteByte);
  return 1;
}

// --- The header line

constexpr tag_RECT kHeaderArea{0, 0, 10000, 49};
// Also the bound of the table of heights in FindCharacterHeight, which is indexed without a check
// because larger boxes are never collected.
constexpr int kMaxCharacterSize = 25;

struct Header {
  int characterHeight;
  int baseline;
};

ZrmResult CollectSmallObjects(tag_IMAGEREC& page, std::vector<tag_RECT>& boxes) {
  constexpr int kMaxObjects = 100;
  return ForEachObject(page, kHeaderArea, nullptr, [&](const tag_OBJECT& object) {
    const tag_RECT box = object.Box();
    const bool small = std::max(box.Width(), box.Height()) <= kMaxCharacterSize;
    // A box that reaches the area's last row may belong to something that goes on below it.
    if (small && box.bottom < kHeaderArea.bottom && std::ssize(boxes) < kMaxObjects) {
      boxes.push_back(box);
    }
  });
}

// A machine's capitals and digits all have one height.
std::optional<int> FindCharacterHeight(const std::vector<tag_RECT>& boxes) {
  constexpr int kMinHeight = 5;
  constexpr int kMinCharacters = 6;
  constexpr int kMinOfOneHeight = 3;
  std::array<int, kMaxCharacterSize + 1> counts{};
  for (const tag_RECT& box : boxes) ++counts[box.Height()];
  const int characters = std::accumulate(counts.begin() + kMinHeight, counts.end(), 0);
  // On a tie the smaller height wins. Height 25 counts towards the total but cannot be chosen. Of
  // 20 characters, 5 must share a height, since 4 are exactly one fifth.
  const auto most = std::max_element(counts.begin() + kMinHeight, counts.end() - 1);
  const bool overOneFifth = 5 * *most > characters;
  if (characters < kMinCharacters || *most < kMinOfOneHeight || !overOneFifth) return std::nullopt;
  return static_cast<int>(most - counts.begin());
}

std::optional<Header> FindHeader(const std::vector<tag_RECT>& boxes) {
  const std::optional<int> height = FindCharacterHeight(boxes);
  if (!height) return std::nullopt;
  std::array<int, kHeaderArea.Height()> counts{};
  for (const tag_RECT& box : boxes) counts[box.bottom] += box.Height() == *height;
  // Of rows with as many characters, the lowest is taken.
  const auto most = std::max_element(counts.rbegin(), counts.rend());
  // Measured against all the small boxes, specks included: of 30, at least 11 must have the chosen
  // height and stand on one row.
  const bool overOneThird = 3 * *most > std::ssize(boxes);
  if (!overOneThird) return std::nullopt;
  return Header{*height, static_cast<int>(counts.rend() - most - 1)};
}

void EraseHeader(tag_IMAGEREC& page, const Header& header, const std::vector<tag_RECT>& boxes,
                 int mode) {
  constexpr int kSpareRows = 2;
  // For a baseline at row 30 and characters 12 high, the band covers rows 16 to 32, or 0 to 32
  // with kHeaderAndAbove.
  const int top = mode == kHeaderAndAbove ? 0 : header.baseline - header.characterHeight;
  const tag_RECT band =
      MakeRect(0, std::max(top - kSpareRows, 0), kHeaderArea.right, header.baseline + kSpareRows);
  if (mode == kHeaderBand || mode == kHeaderAndAbove) ModifyRect(page, band, kOpWhiten);
  if (mode != kHeaderCharacters) return;
  // Only boxes wholly inside the band are whitened, whatever their height, so punctuation goes too
  // while larger objects that cross the line stay.
  for (const tag_RECT& box : boxes) {
    if (box.top >= band.top && box.bottom <= band.bottom) ModifyRect(page, box, kOpWhiten);
  }
}

}  // namespace

void DoubleRows(const tag_IMAGEREC& source, tag_IMAGEREC& target) {
  const int width = std::min(source.width, target.width);
  // Target rows 0 and 1 come from source row 0, rows 2 and 3 from row 1. Anything of the target
  // beyond the doubled source is left as it was.
  for (int y = 0; y < std::min(2 * source.height, target.height); ++y) {
    CopyBits(target.Row(y), 0, source.Row(y / 2), 0, width);
  }
}

ZrmResult FaxStretch(int handle, int flags) {
  return WithWorkImage("FaxStretch", handle, Access::kRead, [&](const tag_IMAGEREC& page) {
    return flags & kStretchOnlyHalfResolution && !HasHalfResolution(page) ? kOk : Stretch(page);
  });
}

ZrmResult RemoveBlankLines(int handle) {
  return WithWorkImage("RemoveBlankLines", handle, Access::kReadWrite, CloseInsertedBands);
}

ZrmResult RemoveHeader(int handle, int mode, std::uint32_t* found) {
  // Cleared first, so that it also reads 0 after an error.
  if (found) *found = 0;
  return WithWorkImage("RemoveHeader", handle, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    std::vector<tag_RECT> boxes;
    if (const ZrmResult result = CollectSmallObjects(page, boxes); result < 0) return result;
    const std::optional<Header> header = FindHeader(boxes);
    if (!header) return 0;
    EraseHeader(page, *header, boxes, mode);
    // Height 12 and baseline 30 give 0x000C001E. Both stay far below 16 bits, as the height is at
    // most 25 and the baseline above row 49.
    if (found) *found = header->characterHeight << 16 | header->baseline;
    return 1;
  });
}

}  // namespace Ostrem
