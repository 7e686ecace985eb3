// PCX files of one bit per pixel, and DCX files: a table of offsets followed by PCX images.
#pragma once

#include <cstdint>

#include <tavip/kit/formats/mem_stream.h>
#include <tavip/kit/formats/row_sink.h>

namespace Tavrenna {
class File;
}

namespace Ostrem {

inline constexpr std::uint8_t kPcxManufacturer = 10;  // the first byte of a PCX image
inline constexpr std::uint32_t kDcxMagic = 987654321;

// Of the PCX image at the stream's cursor. Both return 0, kErrNotBitonal or kErrBadData.
ZrmResult GetPcxInfo(tag_MEMSTREAM& stream, tag_IMAGEREC& page);
ZrmResult ReadPcx(tag_MEMSTREAM& stream, tag_ROWSINK& sink);

// The same for a page of a DCX file, counted from 0; they may also return kErrNoSuchPage.
ZrmResult GetDcxPageInfo(tag_MEMSTREAM& stream, int pageIndex, tag_IMAGEREC& page);
ZrmResult ReadDcxPage(tag_MEMSTREAM& stream, int pageIndex, tag_ROWSINK& sink);

// The same for a DCX file on disk, of which only the table and the page's own image are read.
ZrmResult GetDcxPageInfo(const Tavrenna::File& disk, int pageIndex, tag_IMAGEREC& page);
ZrmResult ReadDcxPage(const Tavrenna::File& disk, int pageIndex, tag_ROWSINK& sink);

// Both write one page and return 0 or kErrStreamWrite.
ZrmResult WritePcx(const tag_IMAGEREC& image, tag_MEMSTREAM& stream);
ZrmResult WriteDcx(const tag_IMAGEREC& image, tag_MEMSTREAM& stream);

}  // namespace Ostrem
