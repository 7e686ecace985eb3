// Moving an image's pixels in and out as raw bytes: `stride` bytes a row, laid out as described in
// image_record.h. Offsets count from the first byte of the first row.
//
// None of these takes a ROI. They return 0; kErrBadHandle; or kErrBadArgument for a null buffer, a
// negative number or a range outside the image's rows.
#pragma once

#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Exactly `count` bytes, or `rowCount` rows, as they are.
ZrmResult ReadImageAt(ImageHandle image, int offset, int count, void* buffer);
ZrmResult LoadImageAt(ImageHandle image, int offset, int count, const void* buffer);
ZrmResult ReadImage(ImageHandle image, int firstRow, int rowCount, void* buffer);
ZrmResult LoadImage(ImageHandle image, int firstRow, int rowCount, const void* buffer);

// A `count` of 0, or one that goes too far, means up to the end. The second returns the count.
ZrmResult ReadImageBytes(ImageHandle image, int offset, int count, void* buffer);
ZrmResult ReadImageBytesCount(ImageHandle image, int offset, int count, void* buffer);

// The same inwards; what lands right of the width is made white. When offset, count and stride are
// all even, that is done in the caller's buffer.
ZrmResult WriteImageBytes(ImageHandle image, int offset, int count, void* buffer);

// A `rowCount` of 0 means up to the last row.
ZrmResult ReadImageRows(ImageHandle image, int firstRow, int rowCount, void* buffer);
ZrmResult WriteImageRows(ImageHandle image, int firstRow, int rowCount, const void* buffer);

// Whitens what lies right of the width in `count` bytes that belong at `offset` of an image.
// Returns the number of 16-bit words in the buffer.
int WhitenBufferPadding(int offset, int count, void* buffer, int width, int stride);

// Commands of FileCommand.
inline constexpr int kCommandWhitenPadding = 1;
inline constexpr int kCommandReverseBits = 2;
inline constexpr int kCommandWriteBytes = 3;    // LoadImageAt
inline constexpr int kCommandReadBytes = 4;     // ReadImageAt
inline constexpr int kCommandSetProgress = 5;   // `buffer` is the ProgressProc; needs no image
inline constexpr int kCommandRunHistogram = 6;  // RunLengthHistogram from `offset` to `count`

ZrmResult FileCommand(ImageHandle image, int command, int offset, int count, void* buffer,
                      void* userBlock);

}  // namespace Ostrem
