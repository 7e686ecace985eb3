// Copying, combining and filling rectangles of prepared records, with the operations of bit_row.h.
// Any position and size may be given: what falls outside either image is left out.
#pragma once

#include <cstdint>

#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/rect.h>

namespace Ostrem {

// Applies the first of kOpBlacken, kOpWhiten and kOpInvert that `op` holds.
void ModifyRect(tag_IMAGEREC& image, const tag_RECT& rect, int op);

// Combines the `width` x `height` pixels at (sx, sy) of `source` into `target` at (dx, dy). Source
// and target may be the same image and overlap; only then is memory needed (std::bad_alloc).
void CombineRect(tag_IMAGEREC& target, int dx, int dy, int op, const tag_IMAGEREC& source, int sx,
                 int sy, int width, int height);

// CombineRect, and then `sourceOp` on what was read. Without a target only `sourceOp` is applied,
// and then kOpWhiten wins over kOpBlacken. Returns 1.
int RectRasterOp(tag_IMAGEREC* target, int dx, int dy, int op, tag_IMAGEREC& source, int sx, int sy,
                 int width, int height, int sourceOp);

// CombineRect with kOpCopy. Returns 1.
int BlitRect(tag_IMAGEREC& target, int dx, int dy, const tag_IMAGEREC& source, int sx, int sy,
             int width, int height);

// Copies `rect` of `image` to the top left corner of `part`, and back again.
void CopyRectFromImage(tag_IMAGEREC& part, const tag_IMAGEREC& image, const tag_RECT& rect);
void CopyRectToImage(tag_IMAGEREC& image, const tag_IMAGEREC& part, const tag_RECT& rect);

// BlitRect between bare buffers, clipped to the strides and the target's height. The source must
// have the rows that are asked for. Returns 0.
int CopyBitRect(std::uint8_t* target, int targetStride, int targetHeight, int dx, int dy,
                const std::uint8_t* source, int sourceStride, int sx, int sy, int width,
                int height);

// Copies rect.Width() / 8 whole bytes a row, from the byte that holds rect.left to the one that
// holds `dx`.
void CopyRectBytes(tag_IMAGEREC& target, int dx, int dy, const tag_IMAGEREC& source,
                   const tag_RECT& rect);

// Combine the whole of `source`, placed on row `y` and on byte `x` / 8, into `target`. Black is
// left where both are black (Or), where either is (And), or where the two agree (Xor). They return
// 1.
int OrImageBits(tag_IMAGEREC& target, const tag_IMAGEREC& source, int x = 0, int y = 0);
int AndImageBits(tag_IMAGEREC& target, const tag_IMAGEREC& source, int x = 0, int y = 0);
int XorImageBits(tag_IMAGEREC& target, const tag_IMAGEREC& source, int x = 0, int y = 0);

}  // namespace Ostrem
