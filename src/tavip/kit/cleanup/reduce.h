// Reduction: each pixel of the result is decided by a block of source pixels (see ScaleMode).
//
// At p percent, result column i has the block that starts at source column i * 100 / p and is
// 100 / p columns wide, rounded up; rows likewise. A `rect` keeps only that part of the result,
// in the result's own pixels. A grey result has one byte a pixel.
#pragma once

#include <cstdint>
#include <memory>

#include <tavip/kit/cleanup/block_counter.h>
#include <tavip/kit/cleanup/scale_settings.h>
#include <tavip/kit/core/images.h>
#include <tavip/kit/core/rect.h>

namespace Ostrem {

// What the length of a result's rows is a multiple of, in bytes.
inline constexpr int kWordAlignment = 2;
inline constexpr int kDibAlignment = 4;

// The blocks along one axis.
struct BlockAxis {
  Percent percent;
  int blockSize;
  int first;  // the first pixel of the whole result that is kept
  int count;

  // Where the block of the kept pixel `index` starts in the source.
  int StartOf(int index) const { return (first + index) * kFullSize / percent; }
};

// A reduction that is fed row by row, so that the source never has to be held whole. Like all code
// below the kit's entries, the functions here may throw std::bad_alloc.
struct tag_REDUCECONTEXT {
  tag_SCALE scale;
  BlockAxis columns;
  BlockAxis rows;
  BlockCounter counter;
  ScopedImage result;
  int nextRow = 0;  // the row of the result that `counter` is counting for
};

using ReduceContext = std::unique_ptr<tag_REDUCECONTEXT>;

// Creates the result, white, with rows of a multiple of `alignment` bytes. Only the size and the
// resolution of `source` are used. Null for a percentage of 0, unusable settings, a result that is
// empty or larger than an image can be, or when the result cannot be registered.
ReduceContext NewReduceContext(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                               const tag_SCALE& scale, const tag_RECT* rect, int alignment);

// Rows must come in rising order. A block that lacks some of its rows is judged by the others, and
// one that lacks all stays white.
void ReduceRow(tag_REDUCECONTEXT& context, int rowIndex, const std::uint8_t* row);

// Feeds every row of an image, be it held as pixels or run-coded. kErrBadArgument if it is neither.
ZrmResult FeedAllRows(tag_REDUCECONTEXT& context, const tag_IMAGEREC& source);

// Whether every row of the result has been written.
bool IsReductionComplete(const tag_REDUCECONTEXT& context);

// The result's handle, which still belongs to the context; 0 for null.
ImageHandle GetReduceImage(const tag_REDUCECONTEXT* context);

// Finishes the reduction and hands over the result's handle.
ImageHandle EndReduce(ReduceContext context);

// Abandons the reduction. A positive `code` hands over the result as it is; any other releases it
// and is returned. 0 for null.
ZrmResult FreeReduceContext(ReduceContext context, int code);

// The same three steps for a source that is at hand: each row of the result fetches the rows of its
// blocks, and the result ends up widened with white to rows of whole 32-bit words, as in a DIB.
ReduceContext NewRowReduceContext(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                                  const tag_SCALE& scale, const tag_RECT* rect);
ZrmResult ReduceByTargetRows(tag_REDUCECONTEXT& context, const tag_IMAGEREC& source);
ImageHandle EndRowReduce(ReduceContext context);

// Reductions of a whole image, all to the same pixels. Each returns a new handle, or
// kErrBadArgument where NewReduceContext gives null.
ZrmResult ReduceImageStreaming(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                               const tag_SCALE& scale, const tag_RECT* rect, int alignment);

// The result is widened as by EndRowReduce.
ZrmResult ReduceWithRows(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                         const tag_SCALE& scale, const tag_RECT* rect);

// The same, and its rows also lie bottom-up.
ZrmResult ReduceImageDirect(const tag_IMAGEREC& source, Percent xPercent, Percent yPercent,
                            const tag_SCALE& scale, const tag_RECT* rect);

// Gives `target` the resolution that `source` has once it is scaled.
void SetScaledResolution(tag_IMAGEREC& target, const tag_IMAGEREC& source, Percent xPercent,
                         Percent yPercent);

}  // namespace Ostrem
