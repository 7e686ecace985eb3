#include <filesystem>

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

  EXPECT_FALSE(File::Open(pipe, File::Mode::kRead));
  EXPECT_EQ(ReplaceFile(pipe, kNew), ReplaceResult::kCannotCreate);
  EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
}  // namespace TavIpTest
