// The callback through which long operations report where they are and can be cancelled.
// An operation that is told to stop releases what it holds and returns kErrCancelled.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>

namespace Ostrem {

// Answers 0 to cancel, anything else to go on.
using ProgressProc = int (*)(void* userBlock, int code, int step, ImageHandle image);

// What is written to the start of the user block before each call.
struct ProgressStatus {
  std::uint16_t image = 0;
  std::uint16_t code = 0;
  std::uint16_t step = 0;
};

// Operation codes. Of nested brackets only the outermost reaches the callback.
inline constexpr int kProgressOpen = -1;
inline constexpr int kProgressClose = -2;
inline constexpr int kProgressTurn = 1;
inline constexpr int kProgressFatten = 17;
inline constexpr int kProgressObjects = 18;

// Null removes the callback. It stays installed when the kit is shut down and started again.
void InstallProgressProc(ProgressProc callback, void* userBlock);

// The callback's answer, or 1 when it is not asked.
int ReportProgress(ImageHandle image, int code, int step);

// Reports, and tells whether the answer was to stop:
//   if (Cancelled(page, kProgressFatten, 1)) return kErrCancelled;
[[nodiscard]] inline bool Cancelled(ImageHandle image, int code, int step) {
  return ReportProgress(image, code, step) == 0;
}

[[nodiscard]] inline bool Cancelled(const tag_IMAGEREC& image, int code, int step) {
  return Cancelled(GetImageHandle(image), code, step);
}

// While one lives, reports are still made but cannot cancel: for a step that would do harm if it
// were left half done.
class [[nodiscard]] CancelShield {
 public:
  CancelShield();
  CancelShield(const CancelShield&) = delete;
  CancelShield& operator=(const CancelShield&) = delete;
  ~CancelShield();
};

// Opens a bracket and closes it when the scope is left.
class [[nodiscard]] ProgressBracket {
 public:
  explicit ProgressBracket(ImageHandle image, int openStep = 0, int closeStep = 0)
      : m_image(image),
        m_closeStep(closeStep),
        m_cancelled(Cancelled(image, kProgressOpen, openStep)) {}
  ProgressBracket(const ProgressBracket&) = delete;
  ProgressBracket& operator=(const ProgressBracket&) = delete;
  ~ProgressBracket() { ReportProgress(m_image, kProgressClose, m_closeStep); }

  // Whether the opening was answered with a cancel.
  bool WasCancelled() const { return m_cancelled; }

 private:
  ImageHandle m_image;
  int m_closeStep;
  bool m_cancelled;
};

}  // namespace Ostrem
