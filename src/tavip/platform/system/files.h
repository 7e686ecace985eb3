// Reading and changing files in ways that never leave a file half written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Tavrenna {

// What the system records of a file that changes whenever the file is written or replaced.
struct FileVersion {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // since 1970, as the file system keeps it
  std::int64_t changedNs = 0;   // the same for the last change of any kind; no program can set it

  bool operator==(const FileVersion&) const = default;
};

// An open regular file, read and written by position and closed on destruction.
class File {
 public:
  enum class Mode {
    kRead,
    kUpdate,     // reading and writing; the file must exist
    kCreateNew,  // writing; the file must not exist
  };

  // Nothing when the file cannot be opened in that mode, or is a folder, a pipe or a device.
  static std::optional<File> Open(const std::string& path, Mode mode);

  File(File&& other) noexcept;
  File& operator=(File&&) = delete;
  ~File();

  // The length that the file had when it was opened, or when it was last locked.
  std::uint64_t Size() const { return m_size; }

  enum class Lock {
    kShared,     // for reading: keeps out exclusive locks only
    kExclusive,  // for writing: keeps out every other lock
  };

  // Waits for an advisory lock on the whole file, which it holds until it is closed, and then
  // takes the file's length anew. The lock belongs to this open file, not to the process, so it
  // keeps threads apart as well as processes; it goes with a process that dies. Writers that are
  // waiting come before readers that come later, so a stream of readers cannot keep a writer out
  // for ever. False when the file system keeps no locks: the file is open all the same.
  bool WaitForLock(Lock kind);

  // As it stands now, which may be after this process or another has written it.
  FileVersion Version() const;

  // Both are false unless every byte was transferred.
  [[nodiscard]] bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const;
  [[nodiscard]] bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);

  // Adds `bytes` at the end and only then overwrites the bytes at `linkOffset` with `link`, so
  // that the file never points at data it does not hold. On failure it gets its old length back.
  [[nodiscard]] bool AppendThenLink(std::span<const std::uint8_t> bytes, std::uint64_t linkOffset,
                                    std::span<const std::uint8_t> link);

  // False when the system reports, this late, that written data were lost.
  [[nodiscard]] bool Close();

 private:
  explicit File(int descriptor) : m_descriptor(descriptor) {}

  int m_descriptor;
  std::uint64_t m_size = 0;
};

// Whether anything has this name, be it readable or not.
bool FileExists(const std::string& path);

enum class ReplaceResult { kReplaced, kCannotCreate, kWriteFailed };

// Makes `bytes` the content of the file at `path`. They are written beside it and renamed into
// place, so after a failure an earlier file of that name is still there, whole. The earlier file's
// permissions are kept; one that is write-protected or not a regular file is left alone.
ReplaceResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The same where nothing has the name yet, not even a symbolic link that leads nowhere: the file
// appears whole or not at all, and it never takes the place of another. Where something has the
// name, or came to have it first, the result is kCannotCreate.
ReplaceResult PlaceNewFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace Tavrenna
