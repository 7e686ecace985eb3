// What the kit has learnt of the directory chains of TIFF files on disk. Reading page after page
// of a long file would otherwise walk its chain from the start for every page, and appending would
// walk it for every page added.
//
// A chain is remembered with the version of its file (device, inode, size and both timestamps)
// and recalled only for that version, so a file that has been written or replaced since is walked
// again. File systems stamp a change to within a clock tick, or a second or two on some, so a
// change made within that time of the last one may leave the version as it was. A walked chain is
// therefore remembered only when the file had been left alone for longer than that before the walk
// began. The chain after an append is the kit's own work and is remembered at once: only another
// program writing the file to the same size within a clock tick after the append would go unseen.
//
// The table is process-wide, holds a few files and has a lock of its own.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <tavip/kit/formats/tiff_directory.h>
#include <tavip/platform/system/files.h>

namespace Ostrem {

using WallClock = std::chrono::system_clock;

// The chain remembered for this version of the file, or null.
std::shared_ptr<const TiffChain> RecallTiffChain(const std::string& path,
                                                 const Tavrenna::FileVersion& version);

// A chain walked on this version of the file, the walk having begun at `walkStart`.
void RememberWalkedTiffChain(const std::string& path, const Tavrenna::FileVersion& version,
                             std::shared_ptr<const TiffChain> chain,
                             WallClock::time_point walkStart);

// The chain of a file that the kit has just written, as it stands after the write.
void RememberWrittenTiffChain(const std::string& path, const Tavrenna::FileVersion& version,
                              std::shared_ptr<const TiffChain> chain);

// For a file that the kit replaces whole.
void ForgetTiffChain(const std::string& path);

// Opens a TIFF file on disk as TiffFile::Open does, with the chain remembered for it if any, and
// remembers the chain that it walks.
std::optional<TiffFile> OpenTiffOnDisk(const std::string& path, const Tavrenna::File& file);

}  // namespace Ostrem
