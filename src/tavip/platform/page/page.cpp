/*
 * Keeps a page as plain tag values and one pixel buffer, and hands callers status codes in place
 * of exceptions. Setting a tag judges nothing: appending bytes works out the promised size from
 * the tags, grows the buffer to it and copies what fits. Changes to the picture go through
 * NoteChange, which renews the revision and drops the stored runs.
 */
#include <algorithm>
#include <atomic>

#include <tavip/platform/page/page.h>
#include <tavip/platform/page/page_struct.h>
#include <tavip/platform/page/pixel_codec.h>
#include <tavip/platform/page/raster.h>
#include <tavip/platform/runtime/huge_pages.h>

namespace Tavrenna {
namespace {

std::atomic<std::size_t> g_livePages = 0;
// Shared by all pages, so a revision is not handed out twice, even to different pages.
std::atomic<std::uint64_t> g_lastRevision = 0;

// Where a page, const or not, keeps a tag; null for an unknown one.
template <typename Page>
auto FindTag(Page& page, int tag) -> decltype(&page.referenceCount) {
  auto& contents = page.contents;
  switch (tag) {
    case kTagImageWidth:
      return &contents.width;
    case kTagImageLength:
      return &contents.height;
    case kTagBitsPerSample:
      return &contents.format.bitsPerSample;
    case kTagCompression:
      return &contents.compression;
    case kTagPhotometric:
      return &contents.format.photometric;
    case kTagOrientation:
      return &contents.orientation;
    case kTagSamplesPerPixel:
      return &contents.format.samplesPerPixel;
    case kTagXResolution:
      return &contents.xResolution;
    case kTagYResolution:
      return &contents.yResolution;
    case kTagReferenceCount:
      return &page.referenceCount;
    default:
      return nullptr;
  }
}

}  // namespace

std::size_t PageContents::PromisedBytes() const {
  if (!format.IsSupported() || compression != kCompressionNone) {
    throw PageException(kTavmErrUnsupported);
  }
  if (std::min(width, height) <= 0 || std::max(width, height) > kMaxPageSide) {
    throw PageException(kTavmErrBadSize);
  }
  // The limit on the sides comes first so that this product cannot overflow: at most 2^26 bytes a
  // row times 2^24 rows is 2^50. A bitonal page 10 wide and 3 high takes 2 bytes a row, 6 in all.
  const std::uint64_t bytes = std::uint64_t{format.RowBytes(width)} * height;
  if (bytes > kMaxPageBytes) throw PageException(kTavmErrBadSize);
  return bytes;
}

// Never shrinks the buffer. If the tags now ask for less, the capacity stays and the smaller
// promise is returned; if they ask for more, the bytes already stored move to the larger buffer.
std::size_t PageContents::Reserve() {
  const std::size_t promised = PromisedBytes();
  if (promised > capacity) {
    std::unique_ptr<std::uint8_t[]> larger;
    ThrowIfFailed(
        CatchStatus([&] { larger = std::make_unique_for_overwrite<std::uint8_t[]>(promised); }));
    AdviseHugePages(larger.get(), promised);
    std::copy_n(pixels.get(), storedBytes, larger.get());
    pixels = std::move(larger);
    capacity = promised;
  }
  return promised;
}

TavmPageStruct::TavmPageStruct() : revision(++g_lastRevision) {
  ++g_livePages;
}

TavmPageStruct::~TavmPageStruct() {
  --g_livePages;
}

void TavmPageStruct::NoteChange() {
  revision = ++g_lastRevision;
  runs16.clear();
  runs32.clear();
}

TavStatus TavmInitialize() {
  return kStatusOk;
}

TavStatus TavmTerminate() {
  return kStatusOk;
}

TavStatus TavmCreatePage(TavmPageStruct** page) {
  if (!page) return ERR_BAD_ARGUMENT;
  *page = nullptr;
  return CatchStatus([&] { *page = NewEmptyPage().release(); });
}

// The page goes whatever its reference count tag says.
TavStatus TavmFreePage(TavmPageStruct* page) {
  const std::unique_ptr<TavmPageStruct> owner(page);
  return owner ? kStatusOk : ERR_BAD_ARGUMENT;
}

TavStatus TavmSetTag(TavmPageStruct* page, int tag, std::int32_t value) {
  if (!page) return ERR_BAD_ARGUMENT;
  std::int32_t* const stored = FindTag(*page, tag);
  if (!stored) return kTavmErrUnknownTag;
  // An unchanged value keeps the revision and the runs.
  if (*stored == value) return kStatusOk;
  *stored = value;
  // The reference count is no part of the picture, so the runs stay valid.
  if (tag != kTagReferenceCount) page->NoteChange();
  return kStatusOk;
}

TavStatus TavmGetTag(const TavmPageStruct* page, int tag, std::int32_t* value) {
  if (!page || !value) return ERR_BAD_ARGUMENT;
  const std::int32_t* const stored = FindTag(*page, tag);
  if (!stored) return kTavmErrUnknownTag;
  *value = *stored;
  return kStatusOk;
}

TavStatus TavmSetColorMap(TavmPageStruct* page, const TavmColorMap& colors) {
  if (!page) return ERR_BAD_ARGUMENT;
  // Comes before the copy, so the old runs are gone even if that fails.
  page->NoteChange();
  return CatchStatus([&] { page->contents.palette = colors; });
}

TavStatus TavmGetColorMap(const TavmPageStruct* page, TavmColorMap* colors) {
  if (!page || !colors) return ERR_BAD_ARGUMENT;
  const PageContents& contents = page->contents;
  if (!contents.format.IsPalette() || !contents.format.IsSupported()) return kTavmErrUnsupported;
  return CatchStatus([&] { *colors = ColorsOfValues(contents.format, &contents.palette); });
}

TavStatus TavmAppendStrip(TavmPageStruct* page, const void* bytes, std::size_t byteCount) {
  if (!page || (!bytes && byteCount > 0)) return ERR_BAD_ARGUMENT;
  page->NoteChange();
  return CatchStatus([&] {
    PageContents& contents = page->contents;
    const std::size_t promised = contents.Reserve();
    // The tags may have shrunk the page below what is stored; without the min this unsigned
    // difference would wrap. With 100 bytes promised and 90 stored, a block of 20 gives 10; with
    // 60 promised the room is 0 and the call still succeeds.
    const std::size_t room = promised - std::min(promised, contents.storedBytes);
    const std::size_t taken = std::min(byteCount, room);
    std::copy_n(static_cast<const std::uint8_t*>(bytes), taken,
                contents.pixels.get() + contents.storedBytes);
    contents.storedBytes += taken;
  });
}

TavStatus TavmStorePageData(TavmPageStruct* page, const void* bytes, std::size_t byteCount) {
  return TavmAppendStrip(page, bytes, byteCount);
}

TavStatus TavmEndPage(TavmPageStruct* page) {
  return CatchStatus([&] { ViewPage(page); });
}

std::size_t TavmGetLivePageCount() {
  return g_livePages;
}

}  // namespace Tavrenna
