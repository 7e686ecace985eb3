// Small operations on pages of the page model. Those that return a status never throw; the others
// throw PageStatusException, or Exception for a pixel format that they do not know.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <tavip/framework/bridge/page_handle.h>

namespace TavIpLib {

int GetPageTag(const TavmPageStruct* page, int tag, std::int32_t* value);
std::int32_t GetPageTagOrThrow(const TavmPageStruct* page, int tag);
Tavrenna::PageFormat GetPageFormat(const TavmPageStruct* page);
int GetPageBitsPerPixel(const TavmPageStruct* page);

int AppendPageData(TavmPageStruct* page, std::span<const std::uint8_t> bytes);
int EndPage(TavmPageStruct* page);
int FreePage(TavmPageStruct* page);

int CreateReadContext(TavmContextStruct** context);
int FreeReadContext(TavmContextStruct* context);
int SetReadContextOption(TavmContextStruct* context, int id, std::int32_t value);
// TavmReadRect for a caller that reads the page piece by piece.
int ReadPageRect(const TavmPageStruct* page, TavmContextStruct* context, int flags,
                 const TavmRect& rect, std::span<std::uint8_t> buffer, int reserved, int invert,
                 int format);

// How to read a page so that its values arrive as they are stored.
struct PageFormatCode {
  int code = 0;
  bool invert = false;

  bool operator==(const PageFormatCode&) const = default;
};
PageFormatCode GetPageFormatCode(const TavmPageStruct* page);

// A page with the format, resolutions and size of `source`, and no pixels yet.
TavmPagePtr CreatePageLike(const TavmPageStruct* source);

// A copy of `rect`, or of the whole page, in the same format and with the same palette. What lies
// outside the page gets the colour `fill` (see PackColor). An empty rectangle is a failure.
TavmPagePtr CopyPageRect(const TavmPageStruct* page, std::optional<TavmRect> rect,
                         std::uint32_t fill);
TavmPagePtr ClonePage(const TavmPageStruct* page);
TavmPagePtr CropPage(const TavmPageStruct* page, const TavmRect& rect, std::uint32_t fill);

// A bitonal copy made by the page's source driver. The last three are those of BinarizeSettings.
TavmPagePtr ConvertPageToBilevel(const TavmPageStruct* page, int brightnessPercent,
                                 int contrastPercent, int thresholdMode, int thresholdType,
                                 int dither);

// The page's reference count is its users' own business: nothing is freed when it reaches 0.
// AddRefPage lets a null page pass.
TavmPageStruct* AddRefPage(TavmPageStruct* page);
int TryAddRefPage(TavmPageStruct* page);
int ReleasePageRef(TavmPageStruct* page);

// The first user starts the page model and the last one ends it.
void InitPageLibrary();
void DonePageLibrary();

}  // namespace TavIpLib
