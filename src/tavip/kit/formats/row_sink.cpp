/*
 * Takes decoded rows one at a time and builds an image from them, either by copying a rectangle of
 * the page or by feeding a reduction. LoadThroughSink sets up the sink, lets the reader's callback
 * deliver rows through PutDecodedRow, and then takes the finished image out and names it. Each
 * row's answer tells the reader whether to go on, so decoding can end once the wanted part is
 * complete.
 */
#include <algorithm>
#include <utility>

#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/formats/row_sink.h>

namespace Ostrem {
namespace {

constexpr char kDerivedMark = '~';
constexpr std::size_t kKeptNameLength = 7;

ZrmResult SetupCopy(const tag_IMAGEREC& page, tag_ROWSINK& sink) {
  if (!Intersection(sink.area, WholePage(page)).HasPixels()) return kErrBadArgument;
  // The image gets the full size of the area, even where that reaches beyond the page; CopyRow
  // fills only the overlap.
  tag_IMAGEREC record = DescribeImageLike(page, sink.area.Width(), sink.area.Height());
  sink.target = ScopedImage(AddImageRecord(record));
  // When the record could not be added, the handle is the error code.
  return sink.target ? kOk : sink.target.Handle();
}

tag_RECT ScaledRegion(const tag_RECT& region, const LoadOptions& options) {
  return MakeRect(Scaled(region.left, options.xPercent), Scaled(region.top, options.yPercent),
                  Scaled(region.right, options.xPercent), Scaled(region.bottom, options.yPercent));
}

ZrmResult SetupReduction(const tag_IMAGEREC& page, tag_ROWSINK& sink, const LoadOptions& options) {
  const tag_RECT rect = options.region ? ScaledRegion(*options.region, options) : tag_RECT{};
  sink.reduction = NewReduceContext(page, options.xPercent, options.yPercent, *options.scale,
                                    options.region ? &rect : nullptr, kWordAlignment);
  return sink.reduction ? kOk : kErrBadArgument;
}

// Returns whether a later row is still wanted.
bool CopyRow(tag_ROWSINK& sink, int rowIndex, const std::uint8_t* row) {
  const tag_RECT& area = sink.area;
  if (rowIndex >= area.top && rowIndex <= area.bottom) {
    // The area's right and bottom edges are inclusive. For left -5, right 99 and a page 80 wide,
    // bits 0 to 79 are copied to bit 5 onwards of the target row.
    const int first = std::max<int>(area.left, 0);
    const int end = std::min(area.right + 1, sink.pageWidth);
    CopyBits(sink.target->Row(rowIndex - area.top), first - area.left, row, first, end - first);
  }
  return rowIndex < area.bottom;
}

}  // namespace

ZrmResult SetupRowSink(const tag_IMAGEREC& page, tag_ROWSINK& sink, const LoadOptions& options) {
  // Replaces the whole sink, including `inverts`, so InvertLoadedImage has an effect only after
  // this.
  sink = {.pageWidth = page.width, .area = options.region ? *options.region : WholePage(page)};
  return options.scale ? SetupReduction(page, sink, options) : SetupCopy(page, sink);
}

std::vector<std::uint8_t> NewRowBuffer(const tag_IMAGEREC& page) {
  // A width that is an exact multiple of kWordBits still gets one spare word.
  return std::vector<std::uint8_t>((page.width / kWordBits + 1) * kWordBytes, kWhiteByte);
}

void InvertLoadedImage(tag_ROWSINK& sink) {
  sink.inverts = true;
}

SinkAnswer PutDecodedRow(tag_ROWSINK& sink, int rowIndex, std::span<std::uint8_t> row) {
  // Changes the caller's buffer in place, up to the page width; a reader must not count on it
  // still holding the row as decoded.
  if (sink.inverts) ModifyBits(row.data(), 0, sink.pageWidth, kOpInvert);
  if (sink.reduction) {
    // The blocks at the edge of a region may reach beyond it, so the reduction picks its own rows.
    ReduceRow(*sink.reduction, rowIndex, row.data());
    sink.satisfied = rowIndex >= sink.area.bottom && IsReductionComplete(*sink.reduction);
  } else {
    sink.satisfied = !CopyRow(sink, rowIndex, row.data());
  }
  return sink.satisfied ? SinkAnswer::kStop : SinkAnswer::kGoOn;
}

ZrmResult LoadThroughSink(const tag_IMAGEREC& page, const LoadOptions& options,
                          std::string_view name,
                          const std::function<ZrmResult(tag_ROWSINK&)>& read) {
  const std::string imageName =
      options.region || options.scale ? MarkDerivedName(name) : std::string(name);
  tag_ROWSINK sink;
  // No room for the image is no fault of the file's.
  if (const ZrmResult result = SetupRowSink(page, sink, options); result < 0) {
    // Other setup failures, such as a region that misses the page, are reported as bad data.
    return result == kErrNoImageSlot || result == kErrNoMemory ? result : kErrBadData;
  }
  if (const ZrmResult result = read(sink); result < 0) return result;

  // Release comes only after a successful read; until then the sink keeps hold of the image.
  const int image = sink.reduction ? EndReduce(std::move(sink.reduction)) : sink.target.Release();
  SetImageName(GetImageRecord(image)->name, imageName);
  return image;
}

std::string MarkDerivedName(std::string_view path) {
  // Without a slash, rfind gives npos, and adding 1 wraps it to 0, the start of the path.
  const std::size_t baseStart = path.rfind('/') + 1;
  const std::string_view file = path.substr(baseStart);
  if (file.starts_with(kDerivedMark)) return std::string(path);

  // Without a dot, the minimum makes the whole name the base and leaves the extension empty.
  // "in/document12.tif" becomes "in/~documen.tif".
  const std::size_t baseLength = std::min(file.rfind('.'), file.size());
  std::string marked(path.substr(0, baseStart));
  marked += kDerivedMark;
  marked += file.substr(0, std::min(baseLength, kKeptNameLength));
  marked += file.substr(baseLength);
  return marked;
}

}  // namespace Ostrem
