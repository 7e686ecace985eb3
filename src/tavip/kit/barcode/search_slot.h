// The process-wide table of barcode searches. An iterator is the number of its slot, from 1.
#pragma once

#include <cstdint>

#include <tavip/kit/barcode/barcode_types.h>
#include <tavip/kit/cleanup/skew/skew.h>
#include <tavip/kit/core/images.h>
#include <tavip/kit/core/objects.h>
#include <tavip/kit/core/progress.h>

namespace Ostrem {

// Bits of BarCodeSlot::state beside the options.
inline constexpr std::uint16_t kSearchInUse = 0x8000;
inline constexpr std::uint16_t kSearchOwnsImage = 0x4000;

inline constexpr int kBarCodeObjectsPerReport = 300;

// What the diagonal pass must remember to find the way back from a straightened cut-out.
struct DiagonalCandidate {
  tag_RECT rect;  // on the work image; the cut-out has its size
  int deskewedWidth = 0;
  int deskewedHeight = 0;
  tag_SKEW skew;
};

struct BarCodeSlot {
  std::uint16_t state = 0;  // of the passes, only those that have yet to start
  std::uint16_t pass = 0;   // the one that is running, or 0
  tag_BARCODEPARAMS params;
  int originX = 0;  // of the ROI that is searched
  int originY = 0;
  ScopedImage bandImage;      // shows the candidates as objects; in the diagonal pass, the mask
  ImageHandle workImage = 0;  // what has been read is erased from it
  ObjectIterator objects;     // over the band image
  int minHeight = kLeastBarHeight;
  int innerSearch = 0;  // the iterator that searches the candidate
  DiagonalCandidate candidate;
  char* text = nullptr;     // the caller's buffer, during a call
  ZrmResult failure = kOk;  // what has ended the search early

  void Own(ScopedImage image) {
    workImage = image.Release();
    state |= kSearchOwnsImage;
  }

  [[nodiscard]] bool CancelledAt(int step) const {
    return Cancelled(workImage, kProgressBarCode, step);
  }
};

// Null unless the iterator is in use.
BarCodeSlot* GetBarCodeSlot(int iterator);

// Whether another search has taken this iterator for its own use.
bool IsInnerSearch(int iterator);

// The first free iterator, or 0.
int FindFreeBarCodeSlot();

// Takes the first free slot for a search of `workImage`, which it does not own yet, and returns its
// iterator; kErrNoMemory when all are taken.
ZrmResult OpenBarCodeSlot(ImageHandle workImage, const tag_BARCODEPARAMS& params);

// Runs `start(slot)` on the iterator's slot or, for iterator 0, on one that is opened for `image`
// and `params`. Returns the iterator. A failure ends the pass, and frees a slot that was opened.
ZrmResult StartPass(int iterator, ImageHandle image, const tag_BARCODEPARAMS& params,
                    ZrmResult (*start)(BarCodeSlot&));

// Frees what the running pass holds: its band image, its objects and its inner search.
int EndPassOf(BarCodeSlot& slot);
int EndPass(int iterator);

// Ends the pass, frees the work image if the slot owns it, and frees the slot. All four return 1.
int ReleaseSlotRecord(BarCodeSlot& slot);
int ReleaseSlot(int iterator);

void CloseBarCodeSlots();

// The reader's start-up. Its tables are made when the program is built, so it only ends any search.
void InitBarCodeTables();

// Copies a text and its NUL. Returns 0.
int CopyText(char* destination, const char* source);

inline void SetRect(tag_BARCODE& barcode, const tag_RECT& rect) {
  for (const Side side : kAllSides) Edge(barcode, side) = Edge(rect, side);
}

inline void MoveBy(tag_BARCODE& barcode, int dx, int dy) {
  SetRect(barcode,
          MakeRect(barcode.left + dx, barcode.top + dy, barcode.right + dx, barcode.bottom + dy));
}

}  // namespace Ostrem
