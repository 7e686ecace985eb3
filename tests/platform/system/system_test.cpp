/*
 * Checks the settings files, global memory and the clipboard, which share state across the
 * process. The settings tests therefore point the environment at folders of their own, and the
 * memory tests compare block counts before and after. Blocks are named by handles, and a
 * GlobalBlock or the clipboard can own one.
 */
#include <fstream>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <tavip/platform/system/clipboard.h>
#include <tavip/platform/system/debug_output.h>
#include <tavip/platform/system/global_memory.h>
#include <tavip/platform/system/settings.h>

#include "support/environment.h"

namespace Tavrenna {
namespace {

using TavIpTest::ScopedVariable;

TEST(Settings, ReadsNumbersAndTextsWithDefaults) {
  const TavIpTest::ScopedSettingsFolder folder;
  // There is no file yet, so the default comes back.
  EXPECT_EQ(GetProfileInt("S", "plain", 7), 7);
  folder.Write("win.ini", "[s]\r\nPLAIN = 12px\nminus=-3\nhex=0x1F\nword=no\nempty=\nq=\" a \"\n");
  // Names match whatever their case, and a number ends at the first character that does not belong
  // to it. A word without digits is 0, but an empty value counts as missing and gives the default.
  const std::pair<const char*, int> cases[] = {{"plain", 12}, {"minus", -3}, {"hex", 31},
                                               {"word", 0},   {"empty", 7},  {"missing", 7}};
  for (const auto& [key, value] : cases) EXPECT_EQ(GetProfileInt("S", key, 7), value) << key;
  EXPECT_EQ(GetPrivateProfileString("S", "q", "x", "win.ini"), " a ");
  EXPECT_EQ(GetPrivateProfileString("T", "q", "x", "win.ini"), "x");
}

TEST(Settings, WritingBackKeepsTheRestOfTheFile) {
  const TavIpTest::ScopedSettingsFolder folder;
  folder.Write("zrm.ini", "[GS]\n; acts once\nFAST=1\nOther=5\n");
  EXPECT_TRUE(WritePrivateProfileString("GS", "FAST", "0", "zrm.ini"));
  EXPECT_EQ(GetPrivateProfileInt("GS", "FAST", 9, "zrm.ini"), 0);
  EXPECT_EQ(GetPrivateProfileInt("GS", "Other", 9, "zrm.ini"), 5);
  EXPECT_THAT(folder.Read("zrm.ini"), testing::HasSubstr("; acts once"));
}

TEST(Settings, FoldersFollowTheEnvironment) {
  const TavIpTest::TempFolder home;
  const ScopedVariable own("TAVIP_CONFIG_DIR", ""), debug("TAVIP_DEBUG_DIR", "");
  // An empty variable counts as unset, so the folder falls back to .config under HOME. The later
  // XDG_CONFIG_HOME takes over from there; the objects go in reverse order, each undoing its own
  // change.
  const ScopedVariable noXdg("XDG_CONFIG_HOME", ""), user("HOME", home.Path());
  EXPECT_EQ(DebugFilePath("c:\\code.dat"), home.Path() / ".config/tavip/code.dat");
  const ScopedVariable xdg("XDG_CONFIG_HOME", home.PathOf("xdg"));
  EXPECT_TRUE(WritePrivateProfileString("A", "b", "1", "new.ini"));
  EXPECT_THAT(home.Read("xdg/tavip/new.ini"), testing::HasSubstr("b=1"));
}

TEST(Settings, NothingIsWrittenWithoutASettingsFolder) {
  const ScopedVariable own("TAVIP_CONFIG_DIR", ""), xdg("XDG_CONFIG_HOME", ""), home("HOME", "");
  ASSERT_EQ(SettingsFolder(), std::filesystem::path());
  EXPECT_FALSE(WritePrivateProfileString("GS", "FAST", "0", "zrm.ini"));
}

TEST(GlobalMemory, AFreedHandleIsHarmlessAndLockedBytesOutliveIt) {
  const std::size_t blocks = GlobalBlockCount();
  const GlobalHandle handle = GlobalAlloc(3);
  {
    const LockedGlobal locked(handle);
    // Freeing ends the handle at once, so a second free and a new lock fail, but the lock already
    // held keeps the bytes readable until the end of the scope.
    EXPECT_TRUE(GlobalFree(handle));
    EXPECT_THAT(std::vector(locked.Bytes().begin(), locked.Bytes().end()),
                testing::ElementsAre(0, 0, 0));
    EXPECT_FALSE(GlobalFree(handle));
    EXPECT_EQ(GlobalLock(handle), nullptr);
  }
  EXPECT_EQ(GlobalBlockCount(), blocks);
  EXPECT_EQ(GlobalAlloc(SIZE_MAX), 0);
}

// For a scope, the process may map only `bytes` more than it has mapped already.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(rlim_t bytes) {
    getrlimit(RLIMIT_AS, &m_previous);
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    // The first number in statm is the mapped size in pages. The hard limit stays as it was, since
    // an ordinary process could not raise it again.
    const rlimit limit{pages * sysconf(_SC_PAGESIZE) + bytes, m_previous.rlim_max};
    setrlimit(RLIMIT_AS, &limit);
  }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_previous); }

 private:
  rlimit m_previous{};
};

TEST(GlobalMemory, WhenMemoryRunsOutThereIsNoHandle) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "The sanitizer's allocator ends the process when memory runs out.";
#endif
  const GlobalBlock kept(GlobalAlloc(16));
  const std::size_t blocks = GlobalBlockCount();
  GlobalHandle handle = 0;
  {
    // Room for 64 MiB more against a request for 1 GiB. The inner scope lifts the limit before the
    // checks, which may need memory themselves.
    const AddressSpaceLimit limit(64 << 20);
    handle = GlobalAlloc(std::size_t{1} << 30);
  }
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(GlobalBlockCount(), blocks);
  EXPECT_EQ(GlobalSize(kept.Handle()), 16u);
}

TEST(GlobalMemory, ThreadsKeepTheirOwnBlocks) {
  std::vector<std::jthread> threads;
  for (std::size_t size = 1; size <= 4; ++size) {
    threads.emplace_back([size] {
      for (int i = 0; i < 2000; ++i) {
        // The temporary block lives to the end of the statement, so its size is read before it is
        // freed. Each thread uses a size of its own, so a handle mixed up between threads would
        // show.
        ASSERT_EQ(GlobalSize(GlobalBlock(GlobalAlloc(size)).Handle()), size);
      }
    });
  }
}

TEST(Clipboard, HasOneUserAtATimeAndOwnsWhatItHolds) {
  Clipboard first;
  const GlobalHandle dib = GlobalAlloc(1);
  // From here on the clipboard owns the block, so the test does not free it; emptying the
  // clipboard does, and its size becomes 0.
  ASSERT_TRUE(first.SetDib(dib));
  // Each of these tries to open a second clipboard while the first is still in use.
  EXPECT_FALSE(Clipboard().SetDib(0));
  EXPECT_FALSE(Clipboard());
  first.Empty();
  EXPECT_EQ(GlobalSize(dib), 0u);
}

}  // namespace
}  // namespace Tavrenna
