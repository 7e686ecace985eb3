// What the kit has learnt of the directory chains of TIFF files on disk. Reading page after page
// of a long file would otherwise walk its chain from the start for every page, and appending would
// walk it for every page added.
//
// A chain is remembered with the version of its file (device, inode, size and both timestamps)
// and recalled only for that version, so a file that has been written or replaced since is walked
// again. Timestamps do not show every change, though: writes through a shared mapping may leave
// them as they were, and a long write is stamped when it starts, so that a walk made while it runs
// reads old and new bytes under the version that the file keeps. A recalled chain is therefore
// trusted only for a short while after its links were last read from the file. After that, the
// links that a call depends on (those that lead to its page, or all of them) are read again and
// compared before the chain is used, and a chain that no longer matches is walked anew. A call that
// starts a second or more after the last change to a file thus sees the file as it is.
//
// File systems stamp a change to within a clock tick, or to a second or two on some, so a change
// made within that time of the last one may leave the version as it was. A walked chain is
// therefore remembered only when the file had been left alone for longer than that before the walk
// began, so that such changes are seen at once rather than after the short while. The chain after
// an append is the kit's own work and is remembered at once.
//
// The kit's own appends, in any process, hold the file's lock and its loads a shared one, so none
// of its walks overlaps one of its appends, and an append always changes the file's length. The
// rules above are for other programs, which write without the lock.
//
// The table is process-wide, holds the chains of many files within a bound on their total length,
// and has a lock of its own, which is never held while a file's lock is waited for.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <tavip/kit/formats/tiff_directory.h>
#include <tavip/platform/system/files.h>

namespace Ostrem {

using WallClock = std::chrono::system_clock;
using CheckClock = std::chrono::steady_clock;

// The table's bounds: the files, and the directories of all their chains, a few megabytes. The
// chain used last is kept whatever its length.
inline constexpr std::size_t kFilesRemembered = 64;
inline constexpr std::size_t kDirectoriesRemembered = std::size_t{1} << 20;

// How long after its links were read a chain is used without reading them again. Less than the
// second after which a call must see any change.
inline constexpr std::chrono::milliseconds kChainTrustedFor{500};

// A chain, and how much of it has been read from the file since `checkStart`: `linksChecked`
// links counted from the header's, link i being the one that leads to page i. The links of a whole
// chain number one more than its pages, the last being the one that ends it.
struct CheckedChain {
  std::shared_ptr<const TiffChain> chain;
  CheckClock::time_point checkStart;
  std::size_t linksChecked = 0;
};

// What is remembered for this version of the file, if anything.
std::optional<CheckedChain> RecallTiffChain(const std::string& path,
                                            const Tavrenna::FileVersion& version);

// A chain walked on this version of the file, the walk having begun at `walkStart`.
void RememberWalkedTiffChain(const std::string& path, const Tavrenna::FileVersion& version,
                             CheckedChain checked, WallClock::time_point walkStart);

// A chain read again, or that of a file that the kit has just written, as it stands after the
// write.
void RememberCheckedTiffChain(const std::string& path, const Tavrenna::FileVersion& version,
                              CheckedChain checked);

// For a file that the kit replaces whole.
void ForgetTiffChain(const std::string& path);

// For OpenTiffOnDisk: a chain that must be as the file holds it from its first link to its last.
inline constexpr int kWholeChain = -1;

// A TIFF file on disk, with the time since when its chain has been read from it.
struct CheckedTiff {
  TiffFile file;
  CheckClock::time_point checkStart;
};

// Opens a TIFF file on disk as TiffFile::Open does, with the chain remembered for it if any, and
// remembers the chain that it walks. The chain is as the file holds it up to the directory of page
// `pageIndex`, or as a whole for kWholeChain or any other negative index.
std::optional<CheckedTiff> OpenTiffOnDisk(const std::string& path, const Tavrenna::File& file,
                                          int pageIndex);

}  // namespace Ostrem
