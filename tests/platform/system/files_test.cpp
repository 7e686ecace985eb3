/*
 * Checks replacing and placing files, and the locks between Files that are open on the same path.
 * Replacing keeps the permissions of the old file, while placing refuses a name that is taken. The
 * lock tests run writers and readers in threads and use pauses to let one reach its wait before
 * the next step.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <tavip/platform/system/files.h>

#include "support/environment.h"

namespace TavIpTest {
namespace {

using namespace Tavrenna;
namespace fs = std::filesystem;

constexpr std::uint8_t kNew[] = {'n', 'e', 'w'};

TEST(ReplaceFile, KeepsThePermissionsOfAFileWithTheLongestName) {
  const TempFolder folder;
  // 255 bytes is the usual limit for a file name on Linux, so a temporary file cannot get its name
  // by adding to this one. The old text is longer than the new, so a leftover tail would show.
  const std::string name(255, 'n');
  const std::string path = folder.Write(name, "older and longer");
  constexpr auto kPrivate = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(path, kPrivate);

  EXPECT_EQ(ReplaceFile(path, kNew), ReplaceResult::kReplaced);
  EXPECT_EQ(folder.Read(name), "new");
  EXPECT_EQ(fs::status(path).permissions(), kPrivate);
}

TEST(Files, APipeIsNeitherWaitedForNorReplaced) {
  const TempFolder folder;
  const std::string pipe = folder.PathOf("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

  // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
  // the test here.
  EXPECT_FALSE(File::Open(pipe, File::Mode::kRead));
  EXPECT_EQ(ReplaceFile(pipe, kNew), ReplaceResult::kCannotCreate);
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// Each File is an open file of its own, so its locks keep out those of other Files of this
// process as they would another process's.
File OpenToUpdate(const std::string& path) {
  std::optional<File> file = File::Open(path, File::Mode::kUpdate);
  EXPECT_TRUE(file);
  return std::move(*file);
}

using namespace std::chrono_literals;

TEST(FileLocks, ReadersShareTheFileAndAWriterWaitsForThemAll) {
  const TempFolder folder;
  const std::string path = folder.Write("book", "pages");
  std::optional<File> first = OpenToUpdate(path);
  std::optional<File> second = OpenToUpdate(path);
  ASSERT_TRUE(first->WaitForLock(File::Lock::kShared));
  ASSERT_TRUE(second->WaitForLock(File::Lock::kShared));

  std::atomic<bool> written = false;
  std::jthread writer([&] {
    File file = OpenToUpdate(path);
    ASSERT_TRUE(file.WaitForLock(File::Lock::kExclusive));
    written = true;
  });
  // The pause gives the writer time to reach its wait. If the thread is slow, the check still
  // holds, as the writer cannot have the lock yet.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(written);
  // Destroying the File gives up its lock. One reader is left, which must be enough to hold the
  // writer back.
  first.reset();
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(written);
  second.reset();
  writer.join();
  EXPECT_TRUE(written);
}

// Readers that come while a writer waits go after it, so that readers who overlap one another
// cannot keep it waiting for ever.
TEST(FileLocks, AWaitingWriterGoesBeforeReadersThatComeLater) {
  const TempFolder folder;
  const std::string path = folder.Write("book", "pages");
  std::optional<File> reading = OpenToUpdate(path);
  ASSERT_TRUE(reading->WaitForLock(File::Lock::kShared));

  std::atomic<bool> writing = false;
  std::atomic<bool> written = false;
  std::atomic<bool> laterReaderIn = false;
  std::jthread writer([&] {
    File file = OpenToUpdate(path);
    ASSERT_TRUE(file.WaitForLock(File::Lock::kExclusive));
    writing = true;
    // Keeps the exclusive lock for a while, so that a reader let in too early would be noticed.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(laterReaderIn);
    written = true;
  });
  // The writer must be waiting before the later reader starts, or the two would not be in the
  // order under test.
  std::this_thread::sleep_for(50ms);
  std::jthread laterReader([&] {
    File file = OpenToUpdate(path);
    ASSERT_TRUE(file.WaitForLock(File::Lock::kShared));
    laterReaderIn = true;
    EXPECT_TRUE(written);
  });
  std::this_thread::sleep_for(50ms);
  // The first reader still has its shared lock, which by itself would let another reader in; it is
  // the waiting writer that keeps this one out.
  EXPECT_FALSE(laterReaderIn);
  EXPECT_FALSE(writing);
  reading.reset();
  writer.join();
  laterReader.join();
  EXPECT_TRUE(laterReaderIn);
}

TEST(FileLocks, ALockedFileHasTheLengthThatItHasNow) {
  const TempFolder folder;
  const std::string path = folder.Write("book", "pages");
  File file = OpenToUpdate(path);
  folder.Write("book", "more pages");
  // The size is the one from the time of opening, although the file has 10 bytes by now. Getting
  // the lock refreshes it, so a size read before the lock must not be relied on after it.
  EXPECT_EQ(file.Size(), 5u);
  ASSERT_TRUE(file.WaitForLock(File::Lock::kExclusive));
  EXPECT_EQ(file.Size(), 10u);
}

TEST(PlaceNewFile, MakesAWholeFileWhereNothingHasTheName) {
  const TempFolder folder;
  EXPECT_EQ(PlaceNewFile(folder.PathOf("new"), kNew), ReplaceResult::kReplaced);
  EXPECT_EQ(folder.Read("new"), "new");
  // One entry means that no temporary file is left beside the new one.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(PlaceNewFile, NeverTakesThePlaceOfAnythingThatHasTheName) {
  const TempFolder folder;
  folder.Write("old", "old");
  // Both links lead to nothing that exists, so a check that follows links would take the names for
  // free. Following the first would create "nowhere".
  fs::create_symlink("nowhere", folder.PathOf("link"));
  fs::create_symlink("loop", folder.PathOf("loop"));
  for (const char* name : {"old", "link", "loop"}) {
    EXPECT_EQ(PlaceNewFile(folder.PathOf(name), kNew), ReplaceResult::kCannotCreate) << name;
  }
  EXPECT_EQ(folder.Read("old"), "old");
  EXPECT_EQ(fs::read_symlink(folder.PathOf("link")), "nowhere");
  EXPECT_FALSE(fs::exists(folder.PathOf("nowhere")));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 3);
}

}  // namespace
}  // namespace TavIpTest
