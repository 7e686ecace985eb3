// Bitonal TIFF files: any page in either byte order is read, uncompressed or fax-coded; pages are
// written little-endian, with one strip and a fixed set of tags.
#pragma once

#include <cstdint>
#include <string>

#include <tavip/kit/formats/mem_stream.h>
#include <tavip/kit/formats/row_sink.h>

namespace Tavrenna {
class File;
}

namespace Ostrem {

class TiffFile;

// Pages count from 0. Reading fails with kErrNoSuchPage, kErrNotBitonal, kErrCompression (also
// for two-dimensional T.4) or kErrBadData, which a looping directory chain gives for every page.
ZrmResult GetTiffPageInfo(tag_MEMSTREAM& stream, int pageIndex, tag_IMAGEREC& page);
ZrmResult ReadTiffPage(tag_MEMSTREAM& stream, int pageIndex, tag_ROWSINK& sink);

// For asking about many pages: `file` has been opened on `stream`, so its chain is checked once.
ZrmResult GetTiffPageInfo(const TiffFile& file, tag_MEMSTREAM& stream, int pageIndex,
                          tag_IMAGEREC& page);

// The same for a file on disk, which `file` has been opened on: only the directories that lead to
// the page and the page's own strips are read, a strip at a time.
ZrmResult GetTiffPageInfo(const TiffFile& file, int pageIndex, tag_IMAGEREC& page);
ZrmResult ReadTiffPage(const TiffFile& file, const Tavrenna::File& disk, int pageIndex,
                       tag_ROWSINK& sink);

// Builds a page in an empty stream. A `baseOffset` of 0 makes a whole file; any other makes a page
// for appending to a file of that length. `format` is a TIFF format code, or 100 for T.6 (else
// kErrBadArgument).
ZrmResult WriteTiffPage(const tag_IMAGEREC& image, tag_MEMSTREAM& stream, int format,
                        std::uint32_t baseOffset);

// Adds a page built with the file's size as its base offset to a little-endian TIFF file, which
// `file` holds open for update and, to keep other writers out, locked. Frees the stream, and
// closes the file. After a failure (kErrBadData, kErrFileWrite) the file is as it was.
ZrmResult AppendTiffPage(const std::string& path, Tavrenna::File file, tag_MEMSTREAM& stream);

}  // namespace Ostrem
