/*
 * Copies bytes or rows between a caller's buffer and an image's pixels. Exact requests pass
 * through Read or Write to Transfer, which checks the range and copies inside OnImage. The forms
 * that take 0 for the rest first get a real count or an error from ResolveCount, then call the
 * exact forms, where the range is tested again. WriteImageBytes also whitens padding, and
 * FileCommand picks one of several operations by number.
 */
#include <algorithm>
#include <cstring>

#include <tavip/kit/core/byte_access.h>
#include <tavip/kit/core/pixels.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/run_checks.h>
#include <tavip/kit/core/work_image.h>

namespace Ostrem {
namespace {

enum class Unit { kBytes, kRows };

// Checks the range, and calls copy(pixels, size) with the bytes that it covers.
template <typename Copy>
ZrmResult Transfer(ImageHandle image, Access access, Unit unit, int first, int count,
                   const void* buffer, Copy copy) {
  // FileCommand traces at level 1 and can end up here, so one command may give two nested trace
  // entries.
  return Traced(2, access == Access::kRead ? "ReadImage" : "LoadImage", [&] {
    return OnImage(image, access, [&](tag_IMAGEREC& page) {
      // Negative numbers must be refused before the arithmetic below, which runs in std::size_t
      // and would turn -1 into a huge offset.
      if (!buffer || first < 0 || count < 0) return kErrBadArgument;
      const std::size_t unitSize = unit == Unit::kRows ? page.stride : 1;
      // With 10 rows of 4 bytes, first 8 and count 2 give 32 + 8 = 40, which just fits; a count of
      // 3 gives 44 and is refused before a byte moves.
      if (first * unitSize + count * unitSize > page.RowsSize()) return kErrBadArgument;
      copy(page.pixels + first * unitSize, count * unitSize);
      return kOk;
    });
  });
}

ZrmResult Read(ImageHandle image, Unit unit, int first, int count, void* buffer) {
  // std::memmove allows a buffer that overlaps the image's own pixels; std::memcpy would not.
  return Transfer(
      image, Access::kRead, unit, first, count, buffer,
      [&](const void* pixels, std::size_t size) { std::memmove(buffer, pixels, size); });
}

ZrmResult Write(ImageHandle image, Unit unit, int first, int count, const void* buffer) {
  return Transfer(image, Access::kReadWrite, unit, first, count, buffer,
                  [&](void* pixels, std::size_t size) { std::memmove(pixels, buffer, size); });
}

// How many bytes or rows a request stands for when 0 means all the rest, or the error.
ZrmResult ResolveCount(ImageHandle image, Unit unit, int first, int count, const void* buffer) {
  // This comes before the handle is looked up, so a null buffer with a bad handle gives
  // kErrBadArgument.
  if (!buffer || first < 0 || count < 0) return kErrBadArgument;
  const tag_IMAGEREC* page = GetImageRecord(image);
  if (!page) return kErrBadHandle;
  if (unit == Unit::kRows) {
    // Too many rows are an error, not cut short as bytes are. Starting at `height` with a count of
    // 0 passes and yields 0 rows; starting beyond it makes the right side negative, so even 0
    // fails.
    if (count > page->height - first) return kErrBadArgument;
    return count == 0 ? page->height - first : count;
  }
  const int rest = static_cast<int>(page->RowsSize()) - first;
  // Unlike rows, bytes may not start at the very end. Of 40 bytes, offset 36 leaves 4, which is
  // the answer for a count of 0 or 100 alike; offset 40 is an error.
  if (rest <= 0) return kErrBadArgument;
  return count == 0 ? rest : std::min(count, rest);
}

ZrmResult Rewrite(ImageHandle image, void (*change)(tag_IMAGEREC&)) {
  return OnImage(image, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    change(page);
    return kOk;
  });
}

}  // namespace

ZrmResult ReadImageAt(ImageHandle image, int offset, int count, void* buffer) {
  return Read(image, Unit::kBytes, offset, count, buffer);
}

ZrmResult LoadImageAt(ImageHandle image, int offset, int count, const void* buffer) {
  return Write(image, Unit::kBytes, offset, count, buffer);
}

ZrmResult ReadImage(ImageHandle image, int firstRow, int rowCount, void* buffer) {
  return Read(image, Unit::kRows, firstRow, rowCount, buffer);
}

ZrmResult LoadImage(ImageHandle image, int firstRow, int rowCount, const void* buffer) {
  return Write(image, Unit::kRows, firstRow, rowCount, buffer);
}

ZrmResult ReadImageBytes(ImageHandle image, int offset, int count, void* buffer) {
  // Turns a positive count into kOk and lets negative errors through.
  return std::min(ReadImageBytesCount(image, offset, count, buffer), kOk);
}

ZrmResult ReadImageBytesCount(ImageHandle image, int offset, int count, void* buffer) {
  count = ResolveCount(image, Unit::kBytes, offset, count, buffer);
  const ZrmResult result = count < 0 ? count : ReadImageAt(image, offset, count, buffer);
  return result < 0 ? result : count;
}

ZrmResult WriteImageBytes(ImageHandle image, int offset, int count, void* buffer) {
  count = ResolveCount(image, Unit::kBytes, offset, count, buffer);
  if (count < 0) return count;
  const tag_IMAGEREC& page = *GetImageRecord(image);
  // The OR is even just when all three numbers are.
  const bool wholeWords = (offset | count | page.stride) % 2 == 0;
  if (wholeWords) WhitenBufferPadding(offset, count, buffer, page.width, page.stride);
  const ZrmResult result = LoadImageAt(image, offset, count, buffer);
  if (result == kOk && !wholeWords) {
    // In this case the caller's buffer stays unchanged, and the bytes are whitened in the image
    // after they have landed.
    WhitenBufferPadding(offset, count, page.pixels + offset, page.width, page.stride);
  }
  return result;
}

ZrmResult ReadImageRows(ImageHandle image, int firstRow, int rowCount, void* buffer) {
  rowCount = ResolveCount(image, Unit::kRows, firstRow, rowCount, buffer);
  return rowCount < 0 ? rowCount : ReadImage(image, firstRow, rowCount, buffer);
}

ZrmResult WriteImageRows(ImageHandle image, int firstRow, int rowCount, const void* buffer) {
  rowCount = ResolveCount(image, Unit::kRows, firstRow, rowCount, buffer);
  return rowCount < 0 ? rowCount : LoadImage(image, firstRow, rowCount, buffer);
}

int WhitenBufferPadding(int offset, int count, void* buffer, int width, int stride) {
  if (!buffer || offset < 0 || count < 0 || width < 1 || stride < 1) return 0;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  // The first row may have begun before the buffer does.
  for (std::int64_t row = -(offset % stride); row < count; row += stride) {
    // The shift spares the pixels that share a byte with padding: at width 10, the first two of
    // byte 1. Later bytes of the row are whitened whole.
    std::uint8_t padding = kWhiteByte >> width % 8;
    const std::int64_t end = std::min<std::int64_t>(row + stride, count);
    for (std::int64_t i = row + width / 8; i < end; ++i, padding = kWhiteByte) {
      // With offset 6 and stride 4, `row` starts at -2. Bytes before the buffer are skipped, but
      // the loop must still pass them so that `padding` has become a whole byte by index 0.
      if (i >= 0) bytes[i] |= padding;
    }
  }
  return count / 2;
}

ZrmResult FileCommand(ImageHandle image, int command, int offset, int count, void* buffer,
                      void* userBlock) {
  return Traced(1, "FileCommand", [&] {
    switch (command) {
      case kCommandWhitenPadding:
        return Rewrite(image, WhitenRowPadding);
      case kCommandReverseBits:
        return Rewrite(image, ReverseRowBits);
      case kCommandWriteBytes:
        // The exact forms are used here, so a count of 0 moves nothing instead of everything up to
        // the end.
        return LoadImageAt(image, offset, count, buffer);
      case kCommandReadBytes:
        return ReadImageAt(image, offset, count, buffer);
      case kCommandSetProgress:
        InstallProgressProc(reinterpret_cast<ProgressProc>(buffer), userBlock);
        return kOk;
      case kCommandRunHistogram:
        return RunLengthHistogram(image, offset, count, static_cast<std::uint32_t*>(buffer));
      default:
        return kErrBadArgument;
    }
  });
}

}  // namespace Ostrem
