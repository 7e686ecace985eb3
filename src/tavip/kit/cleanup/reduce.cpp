// Every mode is a rule on the number of black pixels in a block: all of them, at least one, the
// one of a 1 x 1 block, more than a share, or the number itself. Blocks that follow each other
// share at most one source row, and that is the last row of the upper one; so the rows can be
// counted for one row of the result at a time.

#include <algorithm>
#include <limits>
#include <span>
#include <utility>

#include <tavip/kit/cleanup/reduce.h>
#include <tavip/kit/core/rle_store.h>
#include <tavip/kit/core/turns.h>
#include <tavip/kit/core/words.h>

namespace Ostrem {
namespace {

constexpr int kLargestBlockLimit = 199;
constexpr int kMostGreyLevels = 256;

bool IsUsable(const tag_SCALE& scale) {
  if (scale.mode == kScaleGrey) return scale.greyLevels >= 1 && scale.greyLevels <= kMostGreyLevels;
  return IsBitonalMode(scale.mode);
}

// The blocks for the result's pixels `first` to `last`, as far as the result has them.
BlockAxis BlocksAlong(int sourceLength, Percent percent, int mode, int first, int last) {
  // At 30 percent blockSize is (100 + 29) / 30 = 4, and 1000 source pixels give 300 blocks: 0 to
  // 3, 3 to 6, 6 to 9, 10 to 13 and so on up to 996 to 999. Rounding the length down keeps the
  // last block inside the source. A `first` beyond `last` gives a count of 0 or less, which the
  // caller must refuse.
  first = std::max(first, 0);
  last = std::min(last, int(Scaled(sourceLength, percent)) - 1);
  return {.percent = percent,
          .blockSize = mode == kScaleSample ? 1 : (kFullSize + percent - 1) / percent,
          .first = first,
          .count = last - first + 1};
}

std::vector<int> BlockStarts(const BlockAxis& axis) {
  std::vector<int> starts(axis.count);
  for (int i = 0; i < axis.count; ++i) starts[i] = axis.StartOf(i);
  return starts;
}

ZrmResult NewResultImage(const tag_IMAGEREC& source, const BlockAxis& columns,
                         const BlockAxis& rows, bool isGrey, int alignment) {
  tag_IMAGEREC record = DescribeImage(columns.count, rows.count);
  const int rowBytes = isGrey ? columns.count : BytesForPixels(columns.count);
  // Rounds up to the next multiple: 38 bytes at an alignment of 4 become 41 / 4 * 4 = 40.
  record.stride = (rowBytes + alignment - 1) / alignment * alignment;

  const int handle = AddImageRecord(record);
  if (handle < 0) return handle;
  tag_IMAGEREC& result = *GetImageRecord(handle);
  SetScaledResolution(result, source, columns.percent, rows.percent);
  // Grey 0 means white. A row that gets no source rows is not written later, so it depends on this
  // fill.
  if (isGrey) std::fill_n(result.Row(0), result.RowsSize(), 0);
  return handle;
}

int BlockArea(const tag_REDUCECONTEXT& context) {
  return context.columns.blockSize * context.rows.blockSize;
}

// How many black pixels make a block black.
int BlackMinimum(const tag_REDUCECONTEXT& context) {
  switch (context.scale.mode) {
    case kScaleAllBlack:
      // Counts the rows that were added, not those the block spans: a 4 x 4 block that got 3 rows
      // is black at 12.
      return context.columns.blockSize * context.counter.RowCount();
    case kScaleThreshold:
      // The division rounds down and the 1 makes it strictly more than the share: 16 pixels need 9
      // at 50 percent, and 5 + 1 = 6 at 33 percent.
      return BlockArea(context) * context.scale.thresholdPercent / 100 + 1;
    default:
      return 1;
  }
}

void WriteGreyRow(tag_REDUCECONTEXT& context, std::uint8_t* row) {
  context.counter.TakeCounts(row);
  const int blackLevel = context.scale.greyLevels - 1;
  // The row holds raw counts at first and is turned into levels in place. With the cap, a count of
  // kLargestCount gives full black even if the block has more pixels. For 16 pixels and 256
  // levels, 8 black ones give 255 * 8 / 16 = 127.
  const int fullCount = std::min(BlockArea(context), BlockCounter::kLargestCount);
  for (std::uint8_t& pixel : std::span(row, context.columns.count)) {
    pixel = std::uint8_t(blackLevel * pixel / fullCount);
  }
}

void FinishRow(tag_REDUCECONTEXT& context) {
  // The index moves on even when nothing gets written, or the loops that wait for
  // IsReductionComplete would not end.
  const int rowIndex = context.nextRow++;
  // Without rows kScaleAllBlack would ask for 0 black pixels, which a white block has too.
  if (context.counter.RowCount() == 0) return;
  std::uint8_t* row = context.result->Row(rowIndex);
  if (context.scale.mode == kScaleGrey) {
    WriteGreyRow(context, row);
  } else {
    context.counter.TakePixels(BlackMinimum(context), row);
  }
}

}  // namespace

ReduceContext NewReduceContext(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                               const tag_SCALE& scale, const tag_RECT* rect, int alignment) {
  if (xPercent < 1 || yPercent < 1 || alignment < 1 || !IsUsable(scale)) return nullptr;

  constexpr int kNoLimit = std::numeric_limits<int>::max();
  const BlockAxis columns = BlocksAlong(source.width, xPercent, scale.mode, rect ? rect->left : 0,
                                        rect ? rect->right : kNoLimit);
  BlockAxis rows = BlocksAlong(source.height, yPercent, scale.mode, rect ? rect->top : 0,
                               rect ? rect->bottom : kNoLimit);
  if (scale.maxBlock >= 1 && scale.maxBlock <= kLargestBlockLimit) {
    // Limits the height of the blocks, not their spacing: at 10 percent with a maxBlock of 4, rows
    // 0 to 3 and 10 to 13 count and 4 to 9 are passed over.
    rows.blockSize = std::min<int>(rows.blockSize, scale.maxBlock);
  }
  // Must precede BlockStarts, which sizes a vector by the count.
  if (columns.count < 1 || rows.count < 1) return nullptr;

  ScopedImage result(NewResultImage(source, columns, rows, scale.mode == kScaleGrey, alignment));
  if (!result) return nullptr;
  return std::make_unique<tag_REDUCECONTEXT>(tag_REDUCECONTEXT{
      .scale = scale,
      .columns = columns,
      .rows = rows,
      .counter = {source.width, BlockStarts(columns), columns.blockSize, rows.blockSize},
      .result = std::move(result)});
}

void ReduceRow(tag_REDUCECONTEXT& context, int rowIndex, const std::uint8_t* row) {
  // One source row can close a block and open the next: at 30 percent row 3 belongs to both 0 to 3
  // and 3 to 6. After a gap the loop also closes the blocks that were passed: if row 8 follows row
  // 2, the first block is judged by what it has, the second stays white and row 8 counts for 6 to
  // 9.
  while (!IsReductionComplete(context)) {
    const int firstRow = context.rows.StartOf(context.nextRow);
    const int lastRow = firstRow + context.rows.blockSize - 1;
    if (rowIndex < firstRow) return;
    if (rowIndex <= lastRow) context.counter.AddRow(row);
    if (rowIndex < lastRow) return;
    FinishRow(context);
  }
}

ZrmResult FeedAllRows(tag_REDUCECONTEXT& context, const tag_IMAGEREC& source) {
  tag_ROWREADER reader;
  if (const ZrmResult result = OpenRowReader(source, reader); result < 0) return result;
  for (int y = 0; y < source.height; ++y) {
    // A row the reader does not give is a gap to ReduceRow, not an error.
    if (const std::uint8_t* row = GetReaderRow(reader, y)) ReduceRow(context, y, row);
  }
  return kOk;
}

bool IsReductionComplete(const tag_REDUCECONTEXT& context) {
  return context.nextRow == context.rows.count;
}

ImageHandle GetReduceImage(const tag_REDUCECONTEXT* context) {
  return context ? context->result.Handle() : 0;
}

ImageHandle EndReduce(ReduceContext context) {
  // Closes the one row in progress with what it has; any later rows stay white. The context must
  // not be null.
  if (!IsReductionComplete(*context)) FinishRow(*context);
  return context->result.Release();
}

ZrmResult FreeReduceContext(ReduceContext context, int code) {
  if (!context) return 0;
  // Unlike EndReduce, this leaves a row in progress unwritten.
  return code > 0 ? context->result.Release() : code;
}

ZrmResult ReduceImageStreaming(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                               const tag_SCALE& scale, const tag_RECT* rect, int alignment) {
  ReduceContext context = NewReduceContext(source, xPercent, yPercent, scale, rect, alignment);
  if (!context) return kErrBadArgument;
  if (const ZrmResult result = FeedAllRows(*context, source); result < 0) return result;
  return EndReduce(std::move(context));
}

ReduceContext NewRowReduceContext(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                                  const tag_SCALE& scale, const tag_RECT* rect) {
  return NewReduceContext(source, xPercent, yPercent, scale, rect, kDibAlignment);
}

ZrmResult ReduceByTargetRows(tag_REDUCECONTEXT& context, const tag_IMAGEREC& source) {
  tag_ROWREADER reader;
  if (const ZrmResult result = OpenRowReader(source, reader); result < 0) return result;
  while (!IsReductionComplete(context)) {
    const int firstRow = context.rows.StartOf(context.nextRow);
    // Works from the result back to the source, so a row that two blocks share is fetched twice.
    // `y` may repeat a row but never goes further back.
    for (int y = firstRow; y < firstRow + context.rows.blockSize; ++y) {
      if (const std::uint8_t* row = GetReaderRow(reader, y)) context.counter.AddRow(row);
    }
    FinishRow(context);
  }
  return kOk;
}

ImageHandle EndRowReduce(ReduceContext context) {
  tag_IMAGEREC& result = *context->result;
  const int pixelsPerByte = context->scale.mode == kScaleGrey ? 1 : 8;
  // Turns the padding of each row into pixels: 300 bitonal pixels in rows of 40 bytes become 320.
  result.width = std::min(result.stride * pixelsPerByte, kMaxImageSize);
  return EndReduce(std::move(context));
}

ZrmResult ReduceWithRows(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                         const tag_SCALE& scale, const tag_RECT* rect) {
  ReduceContext context = NewRowReduceContext(source, xPercent, yPercent, scale, rect);
  if (!context) return kErrBadArgument;
  if (const ZrmResult result = ReduceByTargetRows(*context, source); result < 0) return result;
  return EndRowReduce(std::move(context));
}

ZrmResult ReduceImageDirect(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                            const tag_SCALE& scale, const tag_RECT* rect) {
  const int handle = ReduceWithRows(source, xPercent, yPercent, scale, rect);
  if (handle > 0) FlipHorzCore(*GetImageRecord(handle));
  return handle;
}

void SetScaledResolution(tag_IMAGEREC& target, const tag_IMAGEREC& source, Percent xPercent,
                         Percent yPercent) {
  const auto scaled = [](std::uint16_t dpi, Percent percent) {
    constexpr std::int64_t kHighest = std::numeric_limits<std::uint16_t>::max();
    // A resolution of 0 counts as kDefaultDpi. The cap applies before the cast, which would wrap:
    // 40000 dpi at 200 percent gives 65535, not 14464.
    return std::uint16_t(std::min(Scaled(dpi != 0 ? dpi : kDefaultDpi, percent), kHighest));
  };
  target.horizontalDpi = scaled(source.horizontalDpi, xPercent);
  target.verticalDpi = scaled(source.verticalDpi, yPercent);
}

}  // namespace Ostrem
