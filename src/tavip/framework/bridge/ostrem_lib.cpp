/*
 * Passes calls to the imaging kit one at a time under a process-wide lock and turns negative
 * results into exceptions. Most operations do so through CallKit, while those that need several
 * kit calls hold the lock across all of them. Creating the instance starts the kit. That first
 * start belongs to the exit handler until Initialize or ClaimStart takes it over, and from then on
 * the user count decides when the kit stops.
 */
#include <cstdlib>
#include <utility>

#include <boost/format.hpp>

#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/bridge/ostrem_lib.h>

namespace TavIpLib {

using namespace Ostrem;
using TavCommon::ScopedCriticalSection;

namespace {

// How a failure's message names the call. The numbers are fixed, so that logs stay comparable.
struct CallSite {
  const wchar_t* operation;
  int number;
};

ZrmResult Checked(const CallSite& site, ZrmResult result) {
  if (result >= 0) return result;
  const std::wstring function = std::wstring(L"TavIpLib::OstremLibImpl::") + site.operation;
  throw Exception(
      (boost::wformat(L"Function %1% at line %2% failed.") % function % site.number).str());
}

template <typename Call>
ZrmResult CallKit(const CallSite& site, Call call) {
  const ScopedCriticalSection lock(KitLock());
  return Checked(site, call());
}

// The values wrap and are not clamped: 40000 becomes -25536.
tag_RECT CutTo16Bits(const KitRect& rect) {
  return {static_cast<std::int16_t>(rect.left), static_cast<std::int16_t>(rect.top),
          static_cast<std::int16_t>(rect.right), static_cast<std::int16_t>(rect.bottom)};
}

}  // namespace

TavCommon::CriticalSection& KitLock() {
  static TavCommon::CriticalSection lock;
  return lock;
}

OstremLib& OstremLib::Instance() {
  // The lock comes first: a thread that holds it must never wait for another one's construction.
  const ScopedCriticalSection lock(KitLock());
  static OstremLib instance;
  return instance;
}

OstremLib::OstremLib() {
  KitStartup();
  // Registered inside the constructor, the handler runs after the instance's own destruction at
  // exit. It can still use the instance only because the members need no destructor, so a member
  // that has one would break this.
  std::atexit(StopUnclaimedKit);
}

void OstremLib::StopUnclaimedKit() {
  const ScopedCriticalSection lock(KitLock());
  if (!Instance().m_ctorStartClaimed) KitShutdown();
}

void OstremLib::Initialize() {
  const ScopedCriticalSection lock(KitLock());
  // The first user adopts the constructor's start and does not start the kit again. Once the last
  // user has stopped it, the claim is still set, so the next Initialize does start it.
  if (m_initCount == 0 && std::exchange(m_ctorStartClaimed, true)) KitStartup();
  ++m_initCount;  // Only now: a start that ran out of memory is tried again by the next user.
}

void OstremLib::Deinitialize() {
  const ScopedCriticalSection lock(KitLock());
  // A call without a matching Initialize is ignored, which also keeps the unsigned count from
  // wrapping.
  if (m_initCount > 0 && --m_initCount == 0) KitShutdown();
}

void OstremLib::ClaimStart() {
  const ScopedCriticalSection lock(KitLock());
  m_ctorStartClaimed = true;
}

int OstremLib::CreateNewImage(std::int16_t width, std::int16_t height, std::uint16_t xDpi,
                              std::uint16_t yDpi) {
  const tag_IMAGE info{
      .width = width, .height = height, .verticalDpi = yDpi, .horizontalDpi = xDpi};
  return CallKit({L"CreateNewImage", 66}, [&] { return ZRM_NewImage(&info); });
}

// The handle is tried as an image first and as a ROI only if the kit does not know it. The lock
// spans both attempts, so no other thread can reuse the handle in between.
void OstremLib::DestroyImage(int handle) {
  const ScopedCriticalSection lock(KitLock());
  const ZrmResult result = DeleteImage(handle);
  if (result == kErrBadHandle) return DeleteSubRegion(handle);
  Checked({L"DestroyImage", 84}, result);
}

int OstremLib::CopyImage(int handle) {
  return CallKit({L"CopyImage", 124}, [&] { return DuplicateImage(handle); });
}

tag_IMAGE OstremLib::GetImageInfo(int handle) {
  tag_IMAGE info;
  CallKit({L"GetImageInfo", 95}, [&] { return ZRM_GetImageInfo(handle, &info); });
  return info;
}

int OstremLib::GetImageHorzDpi(int handle) {
  std::uint16_t dpi = 0;
  // The kit takes the vertical resolution first, and null for the one that is not wanted.
  CallKit({L"GetImageHorzDpi", 105}, [&] { return GetImageDpi(handle, nullptr, &dpi); });
  return dpi;
}

int OstremLib::GetImageVertDpi(int handle) {
  std::uint16_t dpi = 0;
  CallKit({L"GetImageVertDpi", 115}, [&] { return GetImageDpi(handle, &dpi, nullptr); });
  return dpi;
}

int OstremLib::CreateSubRegion(int handle, const KitRect& rect) {
  const tag_RECT area = CutTo16Bits(rect);
  return CallKit({L"CreateSubRegion", 134}, [&] { return NewRoI(handle, kRoiRectangle, &area); });
}

void OstremLib::DeleteSubRegion(int roi) {
  CallKit({L"DeleteSubRegion", 143}, [&] { return DeleteRoI(roi); });
}

int OstremLib::ExtractArea(int handle, const KitRect& rect) {
  tag_RECT area = CutTo16Bits(rect);
  return CallKit({L"ExtractArea", 152},
                 [&] { return ExtractImageArea(handle, kAreaRect, &area, 0); });
}

void OstremLib::PasteArea(int target, int source, int x, int y) {
  CallKit({L"PasteArea", 161},
          [&] { return ZRM_PasteArea(target, x, y, kOpCopy, source, kAreaWhole, nullptr); });
}

void OstremLib::SetImageBytes(int handle, int offset, std::span<std::uint8_t> bytes) {
  CallKit({L"SetImageBytes", 169},
          [&] { return WriteImageBytes(handle, offset, bytes.size(), bytes.data()); });
}

void OstremLib::GetImageBytes(int handle, int offset, std::span<std::uint8_t> bytes) {
  CallKit({L"GetImageBytes", 177},
          [&] { return ReadImageBytes(handle, offset, bytes.size(), bytes.data()); });
}

void OstremLib::CleanBlackBorders(int handle, const KitRect& maxDepth, bool invertCheck,
                                  KitRect& edges, ZrmBorderParams* outlines) {
  const ScopedCriticalSection lock(KitLock());
  const tag_RECT depths = CutTo16Bits(maxDepth);
  tagRECT found;
  tag_BORDERS* detail = nullptr;
  const ZrmResult cleaned =
      BorderRemovalEx(handle, &depths, &found, invertCheck, outlines ? &detail : nullptr);
  // The kit is asked for the detail only when outlines is set, so a filled detail implies a valid
  // target.
  if (detail) {
    for (const Side side : kAllSides) {
      tag_BORDERSIDE& border = Edge(*detail, side);
      Edge(*outlines, side) = {std::move(border.profile), border.width};
    }
  }
  // Freeing comes before both checks, so a failed cleaning does not leak the detail. If both calls
  // fail, the cleaning is reported, and edges is written only when both succeed.
  const ZrmResult freed = FreeBorders(detail);
  Checked({L"CleanBlackBorders", 189}, cleaned);
  Checked({L"CleanBlackBorders", 199}, freed);
  edges = {found.left, found.top, found.right, found.bottom};
}

}  // namespace TavIpLib
