// The process-wide tables behind the kit's handles.
//
// Handles 1..2000 name images and handles from 2001 on name ROIs, rectangles of images. The lowest
// free handle is always taken first. An image's record never moves, so a pointer to it is good
// until the image is deleted. The lock only keeps the tables consistent: the kit as a whole is not
// re-entrant, and its callers take turns.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

using ImageHandle = int;
using RoiHandle = int;

inline constexpr int kMaxImages = 2000;
inline constexpr RoiHandle kFirstRoiHandle = kMaxImages + 1;

// Types of ROI.
inline constexpr int kRoiRectangle = 1;
inline constexpr int kRoiWholeImage = 2;

// What GetRoiField and GetRoiInfo can be asked.
inline constexpr int kRoiFieldImage = 1;
inline constexpr int kRoiFieldType = 2;

// How an operation is going to use an image.
enum class Access {
  kRead = 1,
  kReadWrite = 2,
  kHandleOnly = 3,   // preparing checks the handle and leaves the pixels alone
  kAnyRoiSlot = 4,   // for IsRoiSlot: free slots count as well
  kNoWriteBack = 5,  // for PutWorkImage: changes to the work image of a ROI are dropped
};

struct tag_ROIREC {
  std::int16_t image = 0;  // 0 in a free slot
  std::int16_t type = 0;
  tag_RECT rect;
};

// Sizes the tables from [Config] Images and ROIs of vantix.ini. Both release all images; both
// return 1.
int InitImageTables();
int FreeImageTables();

// The lock is recursive.
void LockImageTable();
void UnlockImageTable();

class [[nodiscard]] ImageTableLock {
 public:
  ImageTableLock() { LockImageTable(); }
  ImageTableLock(const ImageTableLock&) = delete;
  ImageTableLock& operator=(const ImageTableLock&) = delete;
  ~ImageTableLock() { UnlockImageTable(); }
};

// Null unless `image` names an image in use. Its pixels may be missing: see PreparedRecord.
tag_IMAGEREC* GetImageRecord(ImageHandle image);

// 0 for a record that is not in the table, such as a copy.
ImageHandle GetImageHandle(const tag_IMAGEREC& record);

// The first free slot, growing the table when there is none. Null when it cannot grow.
tag_IMAGEREC* FindFreeImageRecord();

// Doubles the table, up to kMaxImages, and returns the first new slot. Null when it cannot grow.
tag_IMAGEREC* GrowImageTable();

// Frees the record's buffers, its slot and its ROIs, whether or not it is protected.
void ReleaseImageSlot(tag_IMAGEREC& record);

// Notes that an object iterator holds the image and will release it.
ZrmResult MarkImageRecord(ImageHandle image);

// True for any handle of the ROI table, free or not.
bool IsRoiHandle(int handle);
bool IsRoiSlot(int handle, Access mode = Access::kRead);

// The slot, free or not; null unless IsRoiHandle.
tag_ROIREC* GetRoiRecord(RoiHandle roi);

// The first free ROI slot, or 0.
RoiHandle FindFreeRoi();

ZrmResult GetRoiField(RoiHandle roi, int what);

// The ROI's top left corner; 0, 0 for any other handle.
ZrmResult GetRoiOrigin(int handle, int& left, int& top);

// How many are in use; for finding leaks.
int CountImages();
int CountRois();

}  // namespace Ostrem
