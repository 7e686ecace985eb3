// Room for all 2000 image records is set aside from the start, and costs nothing until it is
// touched. Growing the table only raises the number of slots on offer, so records never move and
// starting the kit allocates next to nothing.
#include <algorithm>
#include <array>
#include <functional>
#include <mutex>
#include <span>

#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/memory.h>
#include <tavip/platform/system/settings.h>

namespace Ostrem {
namespace {

constexpr int kDefaultImageSlots = 32;
constexpr int kDefaultRoiSlots = 256;
constexpr int kMaxRoiSlots = INT16_MAX - kMaxImages;  // handles are kept in 16 bits

// None of these has a destructor: the kit may be shut down by an exit handler that runs late.
std::recursive_mutex g_mutex;
constinit std::array<tag_IMAGEREC, kMaxImages> g_records;
constinit std::span<tag_IMAGEREC> g_imageTable;
constinit std::span<tag_ROIREC> g_roiTable;

int TableSizeSetting(const char* key, int fallback, int most) {
  return std::clamp(Tavrenna::GetPrivateProfileInt("Config", key, fallback, "vantix.ini"), 0, most);
}

bool IsInUse(const tag_IMAGEREC& record) {
  return record.inUse != kSlotFree;
}

bool IsRoiInUse(const tag_ROIREC& roi) {
  return roi.image != 0;
}

}  // namespace

int InitImageTables() {
  const ImageTableLock lock;
  FreeImageTables();
  const int imageSlots = TableSizeSetting("Images", kDefaultImageSlots, kMaxImages);
  const int roiSlots = TableSizeSetting("ROIs", kDefaultRoiSlots, kMaxRoiSlots);
  g_imageTable = std::span(g_records).first(imageSlots);
  if (auto* rois = static_cast<tag_ROIREC*>(MemAlloc(roiSlots * sizeof(tag_ROIREC)))) {
    g_roiTable = std::span(rois, roiSlots);
  }
  return 1;
}

int FreeImageTables() {
  const ImageTableLock lock;
  MemFree(g_roiTable.data());
  g_roiTable = {};
  for (tag_IMAGEREC& record : g_imageTable) {
    if (IsInUse(record)) ReleaseImageSlot(record);
  }
  g_imageTable = {};
  return 1;
}

void LockImageTable() {
  g_mutex.lock();
}

void UnlockImageTable() {
  g_mutex.unlock();
}

tag_IMAGEREC* GetImageRecord(ImageHandle image) {
  const ImageTableLock lock;
  if (image < 1 || image > std::ssize(g_imageTable)) return nullptr;
  tag_IMAGEREC& record = g_imageTable[image - 1];
  return IsInUse(record) ? &record : nullptr;
}

ImageHandle GetImageHandle(const tag_IMAGEREC& record) {
  const std::less<const tag_IMAGEREC*> before;
  if (before(&record, &g_records.front()) || before(&g_records.back(), &record)) return 0;
  return static_cast<ImageHandle>(&record - g_records.data()) + 1;
}

tag_IMAGEREC* FindFreeImageRecord() {
  const ImageTableLock lock;
  const auto free = std::find_if_not(g_imageTable.begin(), g_imageTable.end(), IsInUse);
  return free != g_imageTable.end() ? &*free : GrowImageTable();
}

tag_IMAGEREC* GrowImageTable() {
  const ImageTableLock lock;
  const std::size_t oldSize = g_imageTable.size();
  g_imageTable = std::span(g_records).first(std::min(2 * oldSize, g_records.size()));
  return g_imageTable.size() > oldSize ? &g_imageTable[oldSize] : nullptr;
}

void ReleaseImageSlot(tag_IMAGEREC& record) {
  const ImageTableLock lock;
  MemFree(record.pixels);
  Tavrenna::GlobalFree(record.runCoded);
  record = {};
  const ImageHandle image = GetImageHandle(record);
  for (tag_ROIREC& roi : g_roiTable) {
    if (roi.image == image) roi.image = 0;
  }
}

ZrmResult MarkImageRecord(ImageHandle image) {
  const ImageTableLock lock;
  tag_IMAGEREC* record = GetImageRecord(image);
  if (!record) return kErrBadHandle;
  record->inUse |= kSlotHeldByIterator;
  return kOk;
}

bool IsRoiHandle(int handle) {
  return GetRoiRecord(handle) != nullptr;
}

bool IsRoiSlot(int handle, Access mode) {
  const tag_ROIREC* roi = GetRoiRecord(handle);
  if (!roi) return false;
  if (mode == Access::kAnyRoiSlot) return true;
  return mode >= Access::kRead && mode <= Access::kHandleOnly && IsRoiInUse(*roi);
}

tag_ROIREC* GetRoiRecord(RoiHandle roi) {
  if (roi < kFirstRoiHandle) return nullptr;
  const ImageTableLock lock;
  const int slot = roi - kFirstRoiHandle;
  return slot < std::ssize(g_roiTable) ? &g_roiTable[slot] : nullptr;
}

RoiHandle FindFreeRoi() {
  const ImageTableLock lock;
  const auto free = std::find_if_not(g_roiTable.begin(), g_roiTable.end(), IsRoiInUse);
  if (free == g_roiTable.end()) return 0;
  return kFirstRoiHandle + static_cast<int>(free - g_roiTable.begin());
}

ZrmResult GetRoiField(RoiHandle roi, int what) {
  const tag_ROIREC* record = GetRoiRecord(roi);
  if (record && what == kRoiFieldImage) return record->image;
  if (record && what == kRoiFieldType) return record->type;
  return kErrBadArgument;
}

ZrmResult GetRoiOrigin(int handle, int& left, int& top) {
  const tag_RECT rect = IsRoiSlot(handle) ? GetRoiRecord(handle)->rect : tag_RECT{};
  left = rect.left;
  top = rect.top;
  return kOk;
}

int CountImages() {
  const ImageTableLock lock;
  return static_cast<int>(std::count_if(g_imageTable.begin(), g_imageTable.end(), IsInUse));
}

int CountRois() {
  const ImageTableLock lock;
  return static_cast<int>(std::count_if(g_roiTable.begin(), g_roiTable.end(), IsRoiInUse));
}

}  // namespace Ostrem
