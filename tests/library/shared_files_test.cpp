// The kit's loads and appends on one TIFF file from several threads at once, as the thread
// sanitizer sees them. tests/kit/formats/shared_files_test.cpp adds processes, and kills.
#include "support/shared_files.h"

#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "support/environment.h"

namespace TavIpTest {
namespace {

TEST(Threads, ThatAppendToAndLoadFromOneFileKeepEveryPageWhole) {
  constexpr int kThreads = 4;
  constexpr int kPagesEach = 40;
  const KitScope kit;
  const TempFolder folder;
  const std::string path = folder.PathOf("book.tif");
  std::vector<WriterLog> logs(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
      threads.emplace_back([&, thread] {
        logs[thread] = AppendAndLoad(path, thread * kPagesEach, (thread + 1) * kPagesEach);
      });
    }
  }
  for (const WriterLog& log : logs) {
    EXPECT_THAT(log.appendErrors, testing::IsEmpty());
    EXPECT_THAT(log.loadErrors, testing::IsEmpty());
  }
  ExpectFileHoldsWhatWasAppended(path, logs);
}

}  // namespace
}  // namespace TavIpTest
