#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tavip/platform/runtime/scope_exit.h>
#include <tavip/platform/system/files.h>

namespace Tavrenna {
namespace {

constexpr int kClosed = -1;
constexpr mode_t kNewFilePermissions = 0666;  // narrowed by the umask
constexpr mode_t kPermissionBits = 0777;

std::atomic<unsigned> g_scratchFileCount;

// The locks of a file lie on two ranges: its bytes, and beyond them, at a place that no file
// reaches, a turnstile. Each lock is taken by passing the turnstile, which a writer holds while it
// waits for the bytes, so that readers who come after it wait behind it.
constexpr off_t kTurnstile = std::numeric_limits<off_t>::max() - 1;

bool SetLock(int descriptor, short type, off_t start, off_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  int result = 0;
  do {
    result = fcntl(descriptor, type == F_UNLCK ? F_OFD_SETLK : F_OFD_SETLKW, &lock);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

int OpenFlags(File::Mode mode) {
  // Without O_NONBLOCK, opening a pipe would wait for its other end.
  constexpr int kAlways = O_CLOEXEC | O_NONBLOCK;
  if (mode == File::Mode::kCreateNew) return kAlways | O_WRONLY | O_CREAT | O_EXCL;
  return kAlways | (mode == File::Mode::kUpdate ? O_RDWR : O_RDONLY);
}

// Repeats pread or pwrite, either of which may be interrupted or do only some of the work.
template <typename Transfer, typename Byte>
bool TransferAll(Transfer transfer, int descriptor, std::uint64_t offset, std::span<Byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t done = transfer(descriptor, bytes.data(), bytes.size(), off_t(offset));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes = bytes.subspan(done);
    offset += done;
  }
  return true;
}

// An unused name in the folder of `path`, where a rename cannot cross file systems. It does not
// contain the file's own name, which may already be as long as a name can be.
std::string ScratchPathBeside(const std::string& path) {
  std::filesystem::path scratch = path;
  do {
    scratch.replace_filename(".tavip-" + std::to_string(getpid()) + "-" +
                             std::to_string(g_scratchFileCount++));
  } while (FileExists(scratch));
  return scratch;
}

// Writes `bytes` to a file beside `path`, with the given permissions if any, and lets
// `moveInPlace(scratchPath)` give it the name `path`. The scratch file goes again unless that
// succeeds.
template <typename MoveInPlace>
ReplaceResult WriteBesideAndMove(const std::string& path, std::span<const std::uint8_t> bytes,
                                 std::optional<mode_t> permissions, MoveInPlace moveInPlace) {
  const std::string scratchPath = ScratchPathBeside(path);
  std::optional<File> scratch = File::Open(scratchPath, File::Mode::kCreateNew);
  if (!scratch) return ReplaceResult::kCannotCreate;
  ScopeExit removeScratch([&] { std::remove(scratchPath.c_str()); });

  // Some file systems have no permissions to set; that is no reason to lose the save.
  if (permissions) chmod(scratchPath.c_str(), *permissions);
  if (!scratch->WriteAt(0, bytes) || !scratch->Close()) return ReplaceResult::kWriteFailed;
  if (!moveInPlace(scratchPath)) return ReplaceResult::kCannotCreate;
  removeScratch.Dismiss();
  return ReplaceResult::kReplaced;
}

}  // namespace

std::optional<File> File::Open(const std::string& path, Mode mode) {
  File file(open(path.c_str(), OpenFlags(mode), kNewFilePermissions));
  struct stat status {};
  if (file.m_descriptor == kClosed || fstat(file.m_descriptor, &status) != 0 ||
      !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  file.m_size = status.st_size;
  return file;
}

File::File(File&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, kClosed)), m_size(other.m_size) {}

File::~File() {
  if (m_descriptor != kClosed) close(m_descriptor);
}

FileVersion File::Version() const {
  struct stat status {};
  if (fstat(m_descriptor, &status) != 0) return {};
  const auto nanoseconds = [](const timespec& time) {
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  return {.device = status.st_dev,
          .inode = status.st_ino,
          .size = std::uint64_t(status.st_size),
          .modifiedNs = nanoseconds(status.st_mtim),
          .changedNs = nanoseconds(status.st_ctim)};
}

bool File::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
  return TransferAll(pread, m_descriptor, offset, bytes);
}

bool File::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  return TransferAll(pwrite, m_descriptor, offset, bytes);
}

bool File::AppendThenLink(std::span<const std::uint8_t> bytes, std::uint64_t linkOffset,
                          std::span<const std::uint8_t> link) {
  if (WriteAt(m_size, bytes) && WriteAt(linkOffset, link)) return true;
  // Should this fail too, the file merely ends in bytes that nothing points at.
  [[maybe_unused]] const int restored = ftruncate(m_descriptor, off_t(m_size));
  return false;
}

bool File::WaitForLock(Lock kind) {
  const short type = kind == Lock::kShared ? F_RDLCK : F_WRLCK;
  const bool locked =
      SetLock(m_descriptor, type, kTurnstile, 1) && SetLock(m_descriptor, type, 0, kTurnstile);
  SetLock(m_descriptor, F_UNLCK, kTurnstile, 1);
  struct stat status {};
  if (fstat(m_descriptor, &status) == 0) m_size = status.st_size;
  return locked;
}

bool File::Close() {
  return close(std::exchange(m_descriptor, kClosed)) == 0;
}

bool FileExists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

ReplaceResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  struct stat earlier {};
  const bool exists = stat(path.c_str(), &earlier) == 0;
  if (exists && (!S_ISREG(earlier.st_mode) || access(path.c_str(), W_OK) != 0)) {
    return ReplaceResult::kCannotCreate;
  }

  std::optional<mode_t> permissions;
  if (exists) permissions = earlier.st_mode & kPermissionBits;
  return WriteBesideAndMove(path, bytes, permissions, [&](const std::string& scratchPath) {
    return std::rename(scratchPath.c_str(), path.c_str()) == 0;
  });
}

ReplaceResult PlaceNewFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteBesideAndMove(path, bytes, std::nullopt, [&](const std::string& scratchPath) {
    if (renameat2(AT_FDCWD, scratchPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    // A file system that cannot rename so may still give the file a second name, which never
    // takes the place of another either; the scratch name then goes.
    if (errno != EINVAL || link(scratchPath.c_str(), path.c_str()) != 0) return false;
    std::remove(scratchPath.c_str());
    return true;
  });
}

}  // namespace Tavrenna
