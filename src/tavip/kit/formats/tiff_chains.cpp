#include <algorithm>
#include <mutex>
#include <numeric>
#include <vector>

#include <tavip/kit/formats/tiff_chains.h>

namespace Ostrem {
namespace {

struct Remembered {
  std::string path;
  Tavrenna::FileVersion version;
  CheckedChain checked;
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
// where they have finer parts, and three seconds on file systems that keep whole seconds, which
// may keep only even ones and round them either way.
std::chrono::nanoseconds TimestampPrecision(const Tavrenna::FileVersion& version) {
  constexpr std::int64_t kSecond = 1'000'000'000;
  const bool wholeSeconds = version.changedNs % kSecond == 0 && version.modifiedNs % kSecond == 0;
  return wholeSeconds ? std::chrono::seconds(3) : std::chrono::milliseconds(20);
}

void Remember(const std::string& path, const Tavrenna::FileVersion& version, CheckedChain checked) {
  const auto length = [](const Remembered& file) { return file.checked.chain->directories.size(); };
  Table& table = TheTable();
  const std::lock_guard lock(table.mutex);
  std::erase_if(table.files, [&](const Remembered& file) { return file.path == path; });
  table.files.insert(table.files.begin(), {path, version, std::move(checked)});
  std::size_t directories = std::transform_reduce(table.files.begin(), table.files.end(),
                                                  std::size_t{0}, std::plus(), length);
  while (table.files.size() > 1 &&
         (table.files.size() > kFilesRemembered || directories > kDirectoriesRemembered)) {
    directories -= length(table.files.back());
    table.files.pop_back();
  }
}

// How many links a call needs, read since the check began, to find a page or the whole chain.
std::size_t LinksUsed(const TiffChain& chain, int pageIndex) {
  const std::size_t all = chain.directories.size() + 1;
  return pageIndex < 0 ? all : std::min(std::size_t(pageIndex) + 1, all);
}

}  // namespace

std::optional<CheckedChain> RecallTiffChain(const std::string& path,
                                            const Tavrenna::FileVersion& version) {
  Table& table = TheTable();
  const std::lock_guard lock(table.mutex);
  const auto found = std::ranges::find(table.files, path, &Remembered::path);
  if (found == table.files.end() || found->version != version) return std::nullopt;
  std::rotate(table.files.begin(), found, found + 1);
  return table.files.front().checked;
}

void RememberWalkedTiffChain(const std::string& path, const Tavrenna::FileVersion& version,
                             CheckedChain checked, WallClock::time_point walkStart) {
  const WallClock::time_point changed{
      std::chrono::duration_cast<WallClock::duration>(std::chrono::nanoseconds(version.changedNs))};
  if (version.changedNs != 0 && changed + TimestampPrecision(version) < walkStart) {
    Remember(path, version, std::move(checked));
  } else {
    ForgetTiffChain(path);
  }
}

void RememberCheckedTiffChain(const std::string& path, const Tavrenna::FileVersion& version,
                              CheckedChain checked) {
  if (version.changedNs != 0) Remember(path, version, std::move(checked));
}

void ForgetTiffChain(const std::string& path) {
  Table& table = TheTable();
  const std::lock_guard lock(table.mutex);
  std::erase_if(table.files, [&](const Remembered& file) { return file.path == path; });
}

std::optional<CheckedTiff> OpenTiffOnDisk(const std::string& path, const Tavrenna::File& file,
                                          int pageIndex) {
  const WallClock::time_point walkStart = WallClock::now();
  const CheckClock::time_point now = CheckClock::now();
  const Tavrenna::FileVersion version = file.Version();
  const auto walked = [&](TiffFile tiff) {
    const std::shared_ptr<const TiffChain>& chain = tiff.Chain();
    RememberWalkedTiffChain(path, version, {chain, now, LinksUsed(*chain, kWholeChain)}, walkStart);
    return CheckedTiff{std::move(tiff), now};
  };

  if (std::optional<CheckedChain> known = RecallTiffChain(path, version)) {
    if (now - known->checkStart >= kChainTrustedFor) *known = {known->chain, now, 0};
    if (auto tiff = TiffFile::Open(file, known->chain)) {
      if (tiff->Chain() != known->chain) return walked(std::move(*tiff));
      // The links that this call needs and that have not been read since the check began.
      const std::size_t needed = LinksUsed(*known->chain, pageIndex);
      if (known->linksChecked < needed &&
          tiff->MatchingLinks(*known->chain, known->linksChecked, needed) == needed) {
        known->linksChecked = needed;
        RememberCheckedTiffChain(path, version, *known);
      }
      if (known->linksChecked >= needed) return CheckedTiff{std::move(*tiff), known->checkStart};
    }
  }
  auto tiff = TiffFile::Open(file);
  if (!tiff) {
    ForgetTiffChain(path);
    return std::nullopt;
  }
  return walked(std::move(*tiff));
}

}  // namespace Ostrem
