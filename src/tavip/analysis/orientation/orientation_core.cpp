// Latin letters are higher than wide, their lines leave empty rows between them, and most have
// their stem on the left. The first two tell whether the lines run across or down the page; the
// side on which the letters carry more ink then tells where the lines begin. That the beginning of
// the lines is busier than their ragged end adds to the confidence, but decides nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <tavip/analysis/common/status.h>
#include <tavip/analysis/orientation/orientation_core.h>
#include <tavip/analysis/orientation/page_survey.h>
#include <tavip/platform/runtime/rounding.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

// What a page needs for a decision.
constexpr int kMinChars = 20;
constexpr int kFewChars = 50;
constexpr int kMaxBlobsPerFewChars = 10;
constexpr int kMaxCharSideRatio = 5;

constexpr int kFullScore = 100;

// A piece of evidence is worth factor x difference / total points, up to a limit.
struct Evidence {
  int factor;
  int limit;

  int Points(int a, int b, int total) const {
    return static_cast<int>(
        std::min<std::int64_t>(std::int64_t{factor} * std::abs(a - b) / total, limit));
  }
};

constexpr Evidence kCharShape{10, 60};
constexpr Evidence kBlankLines{35, 30};
constexpr Evidence kInkSides{40, 5};
constexpr Evidence kBusyQuarters{300, kFullScore};

struct Direction {
  bool landscape = false;
  int score = 0;

  void Weigh(bool suggestsLandscape, int points) {
    score = std::max(score + (suggestsLandscape == landscape ? points : -points), 0);
  }
};

bool LooksLikeText(const ROTATION_STATS& stats) {
  const CharClassStats& chars = stats.chars;
  if (chars.CharCount < kMinChars) return false;
  if (chars.CharCount < kFewChars && stats.BlobCount / chars.CharCount > kMaxBlobsPerFewChars) {
    return false;
  }
  return chars.CharHeight / chars.CharWidth <= kMaxCharSideRatio &&
         chars.CharWidth / chars.CharHeight <= kMaxCharSideRatio;
}

Direction FindDirection(const ROTATION_STATS& stats) {
  const CharClassStats& chars = stats.chars;
  const int height = chars.CharHeight / chars.CharCount;
  const int width = chars.CharWidth / chars.CharCount;
  Direction direction{height < width, kCharShape.Points(height, width, 1)};

  const int rows = stats.BlankLinesH;
  const int columns = stats.BlankLinesV;
  if (height == width) direction.landscape = rows < columns;
  direction.Weigh(rows < columns, kBlankLines.Points(rows, columns, rows + columns));

  // Upright letters are heavy on the left and at the bottom; a quarter turn pairs other sides.
  const int top = chars.TopCharCount;
  const int bottom = chars.BottomCharCount;
  const int left = chars.LeftCharCount;
  const int right = chars.RightCharCount;
  const bool inkSuggestsLandscape = (bottom < top) == (right <= left);
  if (direction.score == 0) direction.landscape = inkSuggestsLandscape;
  if (top != bottom && left != right) {
    direction.Weigh(inkSuggestsLandscape, kInkSides.Points(top, bottom, chars.CharCount) +
                                              kInkSides.Points(left, right, chars.CharCount));
  }
  return direction;
}

// The two ends of the lines of text. The near end is the left one, or in landscape the top.
struct LineEnds {
  int nearChars;  // Characters with more ink towards this end.
  int farChars;
  int nearWeight;  // How busy the quarter of the text at this end is.
  int farWeight;
};

// A narrow lead says less than its share suggests, and the more so on a page with few characters.
int InkScore(const LineEnds& ends, int charCount) {
  constexpr int kEvenScore = 50;
  constexpr int kManyChars = 200;
  constexpr int kSureScoreOfFew = 80;
  constexpr int kSureScoreOfMany = 70;
  constexpr int kSureLeadOfMany = 50;

  const std::int64_t more = std::max(ends.nearChars, ends.farChars);
  const std::int64_t fewer = std::min(ends.nearChars, ends.farChars);
  const int score = std::min<std::int64_t>((2 * more - fewer) * 100 / (more + fewer), kFullScore);
  const bool sure = charCount < kManyChars
                        ? score >= kSureScoreOfFew
                        : score >= kSureScoreOfMany || more - fewer >= kSureLeadOfMany;
  return score > kEvenScore && !sure ? score / 2 : score;
}

// Seven tenths for the characters' ink and three for the busier end, if that agrees.
int ScoreHalfTurn(const LineEnds& ends, bool beginsNear, int charCount) {
  const int busier =
      kBusyQuarters.Points(ends.nearWeight, ends.farWeight, ends.nearWeight + ends.farWeight);
  const bool agrees = (ends.nearWeight >= ends.farWeight) == beginsNear;
  return std::max(7 * InkScore(ends, charCount) / 10 + 3 * (agrees ? busier : -busier) / 10, 0);
}

// A slight lead of the right side does not turn a page whose characters are heavy at the bottom.
bool IsUpsideDown(const CharClassStats& chars) {
  const int rightLead = chars.RightCharCount - chars.LeftCharCount;
  const int bottomLead = chars.BottomCharCount - chars.TopCharCount;
  return rightLead >= 0 && 2 * rightLead > bottomLead;
}

int Survey(const TavmPageStruct* page, int mode, PageSurvey& survey, OrientationVerdict& out) {
  BLOB_PARAMS search{.maxBlobs = kDefaultMaxBlobs,
                     .callback = [&](const BLOB_INFO& blob) { return ClassifyBlob(blob, survey); }};
  if (const int status = FindBlobs(survey.rows, survey.page, search)) return status;
  survey.stats.BlackPixels = Saturate<int>(search.blackTotal);
  PickDominantClass(survey);

  const bool mostlyBlack =
      search.blackTotal > std::int64_t{survey.page.width} * survey.page.height / 2;
  if (mostlyBlack || !LooksLikeText(survey.stats)) return kStatusOk;

  const auto columns = GetPageRuns16(page, survey.page.width, /*byColumns=*/true);
  if (!columns) return ERR_OUT_OF_MEMORY;
  ScanPageBorders(survey, survey.rows, *columns);
  out = JudgeOrientation(survey.stats, mode);
  return kStatusOk;
}

}  // namespace

OrientationVerdict JudgeOrientation(const ROTATION_STATS& stats, int mode) {
  const bool given = mode == kPortraitOnly || mode == kLandscapeOnly;
  const Direction direction =
      given ? Direction{mode == kLandscapeOnly, kFullScore} : FindDirection(stats);
  if (direction.score == 0) return {};

  const CharClassStats& chars = stats.chars;
  if (direction.landscape) {
    const LineEnds ends{chars.TopCharCount, chars.BottomCharCount, stats.TransHTop,
                        stats.TransHBottom};
    const bool beginsAtTop = ends.nearChars > ends.farChars;
    return {beginsAtTop ? kTurnCounterClockwise : kTurnClockwise,
            ScoreHalfTurn(ends, beginsAtTop, chars.CharCount), direction.score};
  }
  const LineEnds ends{chars.LeftCharCount, chars.RightCharCount, stats.TransVLeft,
                      stats.TransVRight};
  const bool beginsOnLeft = !IsUpsideDown(chars);
  return {beginsOnLeft ? kUpright : kUpsideDown, ScoreHalfTurn(ends, beginsOnLeft, chars.CharCount),
          direction.score};
}

int OrientationCore(const TavmPageStruct* page, const int* mode, OrientationVerdict* out,
                    ROTATION_STATS* stats) {
  if (!mode || !out) return ERR_BAD_ARGUMENT;
  *out = {};
  return ResultOrStatus([&] {
    const PAGE_INFO info = GetPageInfo(page);
    const auto rows = GetPageRuns16(page, info.height, /*byColumns=*/false);
    if (!rows) return ERR_OUT_OF_MEMORY;

    PageSurvey survey(info, *rows, /*withBoxes=*/stats != nullptr);
    const int status = Survey(page, *mode, survey, *out);
    if (stats) *stats = std::move(survey.stats);
    return status;
  });
}

}  // namespace TavIpLib
