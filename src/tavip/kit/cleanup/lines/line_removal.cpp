// Only horizontal lines are ever searched for, because rows are what a bitonal page gives cheaply.
// For the vertical ones the page is turned, searched the same way and turned back.
#include <utility>

#include <tavip/kit/cleanup/lines/form_grid.h>
#include <tavip/kit/cleanup/lines/line_pass.h>
#include <tavip/kit/cleanup/lines/line_removal.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/turns.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

constexpr int kFormTolerance = 3;

// Progress steps.
constexpr int kStepHorizontal = 3;
constexpr int kStepVertical = 4;
constexpr int kStepTurned = 8;
constexpr int kStepForm = 9;

LineCallback g_callback = nullptr;
void* g_userValue = nullptr;
int g_passIndicator = 0;

tag_LINEPARAMS ParamsFor(int direction, const tag_LINES& record) {
  tag_LINEPARAMS params;
  GetLineParams(params, direction);
  // The block is its own source here, so only what the record holds changes. The seed length stays
  // as stored: 20 remains 20 even for a MinLength of 300.
  CopyLineParams(params, params, &record);
  return params;
}

ZrmResult HorizontalPass(tag_IMAGEREC& page, int mode, const tag_LINES& record,
                         tag_LINELIST& found) {
  tag_LINEPARAMS params = ParamsFor(kHorizontalLines, record);
  // Thickness is counted in rows, so the vertical resolution decides. A limit of 12 becomes 24 at
  // twice kDefaultDpi, and is not lowered below that resolution.
  if (page.verticalDpi > kDefaultDpi) {
    params.maxThickness = ToCoordinate(params.maxThickness * page.verticalDpi / kDefaultDpi);
  }
  g_passIndicator = kInHorizontalPass;
  return FindLines(page, mode, found, params, kHorizontalLines);
}

ZrmResult VerticalPass(tag_IMAGEREC& page, int mode, const tag_LINES& record, tag_LINELIST& found) {
  const tag_LINEPARAMS params = ParamsFor(kVerticalLines, record);
  if (const ZrmResult turned = Rotate270Core(page); turned < 0) return turned;
  // Set before the next progress report, so that a callback asking there learns that the page is
  // turned.
  g_passIndicator = kInVerticalPass;
  const ZrmResult result = Cancelled(page, kProgressLines, kStepTurned)
                               ? kErrCancelled
                               : FindLines(page, mode, found, params, kVerticalLines);
  // Runs even when the search failed or was cancelled, or the caller would be left with a turned
  // page. The search's error then takes precedence over one from this turn.
  const ZrmResult turnedBack = Rotate90Core(page);
  return result < 0 ? result : turnedBack;
}

ZrmResult RunPasses(tag_IMAGEREC& page, int mode, const tag_LINES* horizontal,
                    const tag_LINES* vertical) {
  // The passes set this bit but do not clear it; left over from an earlier call, it would make
  // this one return 1 for an unchanged page.
  page.flags &= ~kImageChanged;
  tag_LINELIST across;
  tag_LINELIST upright;

  if (Cancelled(page, kProgressLines, kStepHorizontal)) return kErrCancelled;
  ZrmResult result = horizontal ? HorizontalPass(page, mode, *horizontal, across) : kOk;
  if (result < 0) return result;

  if (Cancelled(page, kProgressLines, kStepVertical)) return kErrCancelled;
  result = vertical ? VerticalPass(page, mode, *vertical, upright) : kOk;
  if (result < 0) return result;

  if (Cancelled(page, kProgressLines, kStepForm)) return kErrCancelled;
  // Needs the lines of both directions, so in this mode the passes leave the drawing to it. The
  // page is upright again, but the second list keeps its turned coordinates.
  if (mode & kLinesRebuildForm) ReconstructForm(page, across, upright, kFormTolerance);
  return page.flags & kImageChanged ? 1 : 0;
}

}  // namespace

ZrmResult LineProcess(int handle, int mode, const tag_LINES* horizontal,
                      const tag_LINES* vertical) {
  return WithWorkImage("LineProcess", handle, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    return RunPasses(page, mode, horizontal, vertical);
  });
}

ZrmResult LineProcessPasses(ImageHandle image, int mode, const tag_LINES* horizontal,
                            const tag_LINES* vertical) {
  return OnImage(image, Access::kReadWrite,
                 [&](tag_IMAGEREC& page) { return RunPasses(page, mode, horizontal, vertical); });
}

LineCallback SetLineCallback(LineCallback callback, void* userValue) {
  g_userValue = userValue;
  return std::exchange(g_callback, callback);
}

// The callback gets the line itself, so what it changes there is what the pass goes on to treat
// and record.
int AskLineCallback(tag_LINEINFO& line, int pass) {
  return g_callback ? g_callback(&line, g_userValue, pass) : 1;
}

int GetLinePassIndicator() {
  return g_passIndicator;
}

}  // namespace Ostrem
