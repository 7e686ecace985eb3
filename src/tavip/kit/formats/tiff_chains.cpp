#include <algorithm>
#include <mutex>
#include <vector>

#include <tavip/kit/formats/tiff_chains.h>

namespace Ostrem {
namespace {

constexpr std::size_t kFilesRemembered = 8;

struct Remembered {
  std::string path;
  Tavrenna::FileVersion version;
  std::shared_ptr<const TiffChain> chain;
};

// The most recently used first. Never destroyed: the kit may be used by an exit handler that runs
// late.
struct Table {
  std::mutex mutex;
  std::vector<Remembered> files;
};

Table& TheTable() {
  static Table* const table = new Table;
  return *table;
}

// How long after a change another change may leave the timestamps as they were: a clock tick
// where they have finer parts, two seconds on file systems that keep whole (even) seconds.
std::chrono::nanoseconds TimestampPrecision(const Tavrenna::FileVersion& version) {
  constexpr std::int64_t kSecond = 1'000'000'000;
  const bool wholeSeconds = version.changedNs % kSecond == 0 && version.modifiedNs % kSecond == 0;
  return wholeSeconds ? std::chrono::seconds(3) : std::chrono::milliseconds(20);
}

void Remember(const std::string& path, const Tavrenna::FileVersion& version,
              std::shared_ptr<const TiffChain> chain) {
  Table& table = TheTable();
  const std::lock_guard lock(table.mutex);
  std::erase_if(table.files, [&](const Remembered& file) { return file.path == path; });
  if (table.files.size() == kFilesRemembered) table.files.pop_back();
  table.files.insert(table.files.begin(), {path, version, std::move(chain)});
}

}  // namespace

std::shared_ptr<const TiffChain> RecallTiffChain(const std::string& path,
                                                 const Tavrenna::FileVersion& version) {
  Table& table = TheTable();
  const std::lock_guard lock(table.mutex);
  const auto found = std::ranges::find(table.files, path, &Remembered::path);
  if (found == table.files.end() || found->version != version) return nullptr;
  std::rotate(table.files.begin(), found, found + 1);
  return table.files.front().chain;
}

void RememberWalkedTiffChain(const std::string& path, const Tavrenna::FileVersion& version,
                             std::shared_ptr<const TiffChain> chain,
                             WallClock::time_point walkStart) {
  const WallClock::time_point changed{
      std::chrono::duration_cast<WallClock::duration>(std::chrono::nanoseconds(version.changedNs))};
  if (version.changedNs != 0 && changed + TimestampPrecision(version) < walkStart) {
    Remember(path, version, std::move(chain));
  } else {
    ForgetTiffChain(path);
  }
}

void RememberWrittenTiffChain(const std::string& path, const Tavrenna::FileVersion& version,
                              std::shared_ptr<const TiffChain> chain) {
  if (version.changedNs != 0) Remember(path, version, std::move(chain));
}

void ForgetTiffChain(const std::string& path) {
  Table& table = TheTable();
  const std::lock_guard lock(table.mutex);
  std::erase_if(table.files, [&](const Remembered& file) { return file.path == path; });
}

std::optional<TiffFile> OpenTiffOnDisk(const std::string& path, const Tavrenna::File& file) {
  const WallClock::time_point walkStart = WallClock::now();
  const Tavrenna::FileVersion version = file.Version();
  const std::shared_ptr<const TiffChain> known = RecallTiffChain(path, version);
  auto tiff = TiffFile::Open(file, known);
  if (tiff && tiff->Chain() != known) {
    RememberWalkedTiffChain(path, version, tiff->Chain(), walkStart);
  }
  return tiff;
}

}  // namespace Ostrem
