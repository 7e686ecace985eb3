// The library's door to the imaging kit, which has process-wide tables and no locking of its own.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <tavip/framework/bridge/critical_section.h>
#include <tavip/kit/api/kit.h>

namespace TavIpLib {

// The kit lock. Whoever calls the kit directly holds it, and keeps the kit started.
TavCommon::CriticalSection& KitLock();

// The edges of an area of a kit image, inclusive. Each is cut to 16 bits on its way to the kit.
struct KitRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The outline of the black border along one side of a page: see Ostrem::tag_BORDERSIDE. The profile
// is all zeros for a side without a border, and empty when the page was not searched.
struct ZrmBorderParam {
  std::vector<std::int16_t> profile;
  std::int16_t width = 0;
};

struct ZrmBorderParams {
  ZrmBorderParam left;
  ZrmBorderParam top;
  ZrmBorderParam right;
  ZrmBorderParam bottom;
};

// Every operation takes the kit lock, and throws Exception when the kit reports a failure.
class OstremLib {
 public:
  // The first call starts the kit.
  static OstremLib& Instance();

  // Count the kit's users: it runs from the first Initialize to the last Deinitialize, which
  // releases every image that is left.
  void Initialize();
  void Deinitialize();
  // Takes the first start over, so that the kit is not shut down when the process exits.
  void ClaimStart();

  void Lock() { KitLock().lock(); }
  void Unlock() { KitLock().unlock(); }

  // A white image.
  int CreateNewImage(std::int16_t width, std::int16_t height, std::uint16_t xDpi,
                     std::uint16_t yDpi);
  // Takes a ROI too.
  void DestroyImage(int handle);
  int CopyImage(int handle);

  Ostrem::tag_IMAGE GetImageInfo(int handle);
  int GetImageWidth(int handle) { return GetImageInfo(handle).width; }
  int GetImageHeight(int handle) { return GetImageInfo(handle).height; }
  int GetImageBytesPerRow(int handle) { return GetImageInfo(handle).bytesPerRow; }
  int GetImageHorzDpi(int handle);
  int GetImageVertDpi(int handle);

  int CreateSubRegion(int handle, const KitRect& rect);
  void DeleteSubRegion(int roi);
  // A new image that holds the area.
  int ExtractArea(int handle, const KitRect& rect);
  // Copies the whole source onto the target, with its top left corner at (x, y).
  void PasteArea(int target, int source, int x, int y);

  // Offsets count the kit's own bytes: rows of an even length, in which 1 is white. Writing may
  // change the bits of `bytes` that lie right of the image.
  void SetImageBytes(int handle, int offset, std::span<std::uint8_t> bytes);
  void GetImageBytes(int handle, int offset, std::span<std::uint8_t> bytes);

  // Whitens the image's black borders: see Ostrem::BorderRemoval. `outlines` may be null.
  void CleanBlackBorders(int handle, const KitRect& maxDepth, bool invertCheck, KitRect& edges,
                         ZrmBorderParams* outlines);

 private:
  OstremLib();

  static void StopUnclaimedKit();

  std::uint64_t m_initCount = 0;
  bool m_ctorStartClaimed = false;
};

// Keeps the kit started for as long as it lives. An application that uses the kit's own API beside
// filters holds one of these in place of calling KitStartup and KitShutdown.
class KitUser {
 public:
  KitUser() { OstremLib::Instance().Initialize(); }
  KitUser(const KitUser&) = delete;
  KitUser& operator=(const KitUser&) = delete;
  ~KitUser() { OstremLib::Instance().Deinitialize(); }
};

}  // namespace TavIpLib
