// The page model: a page is a set of TIFF-numbered tags and a block of uncompressed rows.
//
// A page is made by setting its tags, appending its rows and ending it. It is read through a read
// context (read_context.h) or as runs (run_rows.h). Any number of threads may read one page at
// once; changing it needs the page to oneself. No function here throws, and a null page gives
// ERR_BAD_ARGUMENT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <tavip/platform/page/page_format.h>
#include <tavip/platform/page/status.h>

namespace Tavrenna {

struct TavmPageStruct;

// The tags of a page, with the value that a new page has.
inline constexpr int kTagImageWidth = 256;       // 0
inline constexpr int kTagImageLength = 257;      // 0
inline constexpr int kTagBitsPerSample = 258;    // 1
inline constexpr int kTagCompression = 259;      // kCompressionNone, the only one that can be read
inline constexpr int kTagPhotometric = 262;      // kPhotometricWhiteIsZero
inline constexpr int kTagOrientation = 274;      // 1; a note for callers, rows are not reordered
inline constexpr int kTagSamplesPerPixel = 277;  // 1
inline constexpr int kTagXResolution = 282;      // 0; packed, see resolution.h
inline constexpr int kTagYResolution = 283;      // 0
inline constexpr int kTagReferenceCount = 4158;  // 0; for callers to count with, frees nothing

inline constexpr int kCompressionNone = 1;

// Beyond these a page gives kTavmErrBadSize.
inline constexpr int kMaxPageSide = 1 << 24;
inline constexpr std::uint64_t kMaxPageBytes = 0xFFFF'FFFF;

// Bracket a module's use of the page model. Pages work without them.
TavStatus TavmInitialize();
TavStatus TavmTerminate();

// The caller owns the new, empty page.
TavStatus TavmCreatePage(TavmPageStruct** page);
TavStatus TavmFreePage(TavmPageStruct* page);

// Values are stored as given and judged when pixels are stored or read. Tags other than those
// above give kTavmErrUnknownTag.
TavStatus TavmSetTag(TavmPageStruct* page, int tag, std::int32_t value);
TavStatus TavmGetTag(const TavmPageStruct* page, int tag, std::int32_t* value);

// The palette of a palette page. One that was never given a palette has a ramp from black to
// white, and indexes beyond a short palette are black.
TavStatus TavmSetColorMap(TavmPageStruct* page, const TavmColorMap& colors);
TavStatus TavmGetColorMap(const TavmPageStruct* page, TavmColorMap* colors);

// Both store bytes after those already stored; a block need not end with a row. Size and format
// must be set first, because the first block reserves the whole page. Bytes beyond the last row
// are dropped.
TavStatus TavmAppendStrip(TavmPageStruct* page, const void* bytes, std::size_t byteCount);
TavStatus TavmStorePageData(TavmPageStruct* page, const void* bytes, std::size_t byteCount);

// Succeeds when the page is readable: a supported format, a valid size and all its rows.
TavStatus TavmEndPage(TavmPageStruct* page);

// Pages created and not yet freed in this process, for finding leaks.
std::size_t TavmGetLivePageCount();

struct TavmPageDeleter {
  void operator()(TavmPageStruct* page) const { TavmFreePage(page); }
};
using TavmPagePtr = std::unique_ptr<TavmPageStruct, TavmPageDeleter>;

}  // namespace Tavrenna
