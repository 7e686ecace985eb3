// Several processes and threads at work on one TIFF file, as a batch scan with a process a core
// is: the kit's appends take turns on the file itself, so every page that an append reports is
// there, whole, and no load sees half an append.
#include "support/shared_files.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "support/image_files.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;

void WriteNumbers(int descriptor, std::span<const int> numbers) {
  const auto* bytes = reinterpret_cast<const char*>(numbers.data());
  for (std::size_t left = numbers.size_bytes(); left > 0;) {
    const ssize_t written = write(descriptor, bytes, left);
    if (written <= 0) return;
    bytes += written;
    left -= std::size_t(written);
  }
}

// Up to `most` numbers, fewer when the other end closes first.
std::vector<int> ReadNumbers(int descriptor, std::size_t most = SIZE_MAX) {
  std::vector<int> numbers;
  int number = 0;
  std::size_t filled = 0;
  while (numbers.size() < most) {
    const ssize_t got =
        read(descriptor, reinterpret_cast<char*>(&number) + filled, sizeof number - filled);
    if (got <= 0) break;
    filled += std::size_t(got);
    if (filled == sizeof number) {
      numbers.push_back(number);
      filled = 0;
    }
  }
  return numbers;
}

// Logs as numbers: for each, the sizes and contents of its three lists.
std::vector<int> Flatten(const std::vector<WriterLog>& logs) {
  std::vector<int> numbers;
  for (const WriterLog& log : logs) {
    for (const auto* list : {&log.appended, &log.appendErrors, &log.loadErrors}) {
      numbers.push_back(int(list->size()));
      numbers.insert(numbers.end(), list->begin(), list->end());
    }
  }
  return numbers;
}

std::vector<WriterLog> Unflatten(std::span<const int> numbers) {
  std::vector<WriterLog> logs;
  while (!numbers.empty()) {
    WriterLog& log = logs.emplace_back();
    for (auto* list : {&log.appended, &log.appendErrors, &log.loadErrors}) {
      const auto size = std::size_t(numbers.front());
      list->assign(numbers.begin() + 1, numbers.begin() + 1 + size);
      numbers = numbers.subspan(1 + size);
    }
  }
  return logs;
}

// Runs `work(process)` in so many new processes, which all start at once, and gathers the logs
// that each returns.
std::vector<WriterLog> InProcesses(int count,
                                   const std::function<std::vector<WriterLog>(int)>& work) {
  int start[2];
  EXPECT_EQ(pipe(start), 0);
  std::vector<std::pair<pid_t, int>> children;
  for (int process = 0; process < count; ++process) {
    int results[2];
    EXPECT_EQ(pipe(results), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(start[1]);
      close(results[0]);
      char go;
      [[maybe_unused]] const ssize_t started = read(start[0], &go, 1);  // ends when start closes
      WriteNumbers(results[1], Flatten(work(process)));
      _exit(0);
    }
    close(results[1]);
    children.emplace_back(child, results[0]);
  }
  close(start[0]);
  close(start[1]);

  std::vector<WriterLog> logs;
  for (const auto& [child, results] : children) {
    const std::vector<WriterLog> more = Unflatten(ReadNumbers(results));
    close(results);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    logs.insert(logs.end(), more.begin(), more.end());
  }
  return logs;
}

std::vector<WriterLog> OnThreads(int count, const std::function<WriterLog(int)>& work) {
  std::vector<WriterLog> logs(count);
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < count; ++thread) {
    threads.emplace_back([&, thread] { logs[thread] = work(thread); });
  }
  threads.clear();
  return logs;
}

class SharedFiles : public ImageFileTest {
 protected:
  // tiffinfo finds every page, tiffcp copies them, and the copy holds the same pages.
  void ExpectLibtiffReadsWhatWasAppended(const std::vector<WriterLog>& logs) const {
    Run("tiffinfo book.tif >info.txt && tiffcp book.tif copy.tif");
    EXPECT_EQ(m_folder.Read("errors"), "");
    const std::string info = m_folder.Read("info.txt");
    std::size_t directories = 0;
    for (std::size_t at = 0; (at = info.find("TIFF Directory at offset", at)) != info.npos; ++at) {
      ++directories;
    }
    std::size_t appended = 0;
    for (const WriterLog& log : logs) appended += log.appended.size();
    EXPECT_EQ(directories, appended);
    ExpectFileHoldsWhatWasAppended(m_folder.PathOf("copy.tif"), logs);
  }
};

TEST_F(SharedFiles, EveryPageThatProcessesAndThreadsAppendAtOnceIsThereWhole) {
  constexpr int kProcesses = 3;
  constexpr int kThreads = 2;
  constexpr int kPagesEach = 50;
  const std::string path = m_folder.PathOf("book.tif");
  // The file is not there yet: the first appends race to make it.
  const std::vector<WriterLog> logs = InProcesses(kProcesses, [&](int process) {
    return OnThreads(kThreads, [&](int thread) {
      const int first = (process * kThreads + thread) * kPagesEach;
      return AppendAndLoad(path, first, first + kPagesEach);
    });
  });

  ASSERT_EQ(logs.size(), std::size_t(kProcesses * kThreads));
  for (const WriterLog& log : logs) {
    EXPECT_EQ(log.appended.size(), std::size_t(kPagesEach));
    EXPECT_THAT(log.appendErrors, testing::IsEmpty());
    EXPECT_THAT(log.loadErrors, testing::IsEmpty());
  }
  ExpectFileHoldsWhatWasAppended(path, logs);
  ExpectLibtiffReadsWhatWasAppended(logs);
}

// The pages below are large and uncompressed, so that most of an append is the writing of it.
// Each carries its number in the first bytes of its first row.
void StampNumber(tag_IMAGEREC& page, int number) {
  std::memcpy(page.Row(0), &number, sizeof number);
}

// The number stamped on a page that is `base` in all its other bytes, or -1.
int StampedNumber(const ScopedImage& loaded, const tag_IMAGEREC& base) {
  if (!loaded || loaded->width != base.width || loaded->height != base.height) return -1;
  const std::size_t rowBytes = std::size_t(base.width) / 8;
  for (int y = 0; y < base.height; ++y) {
    const std::size_t from = y == 0 ? sizeof(int) : 0;
    if (std::memcmp(loaded->Row(y) + from, base.Row(y) + from, rowBytes - from) != 0) return -1;
  }
  int number = 0;
  std::memcpy(&number, loaded->Row(0), sizeof number);
  return number;
}

// Threads load the page that another thread is appending, page after page, and the page before.
// Each load gives a whole page, or kErrNoSuchPage while the page is not there yet.
TEST_F(SharedFiles, ALoadOfThePageBeingAppendedGivesItWholeOrNoSuchPage) {
  constexpr int kPages = 200;
  constexpr int kLoaders = 3;
  const ScopedImage base = RandomPicture(800, 400, 3, 0.3, 7);
  const std::string path = m_folder.PathOf("book.tif");
  StampNumber(*base, 0);
  ASSERT_EQ(Append(base, "book.tif", kFormatTiff), kOk);

  // Each loader's next page, which it loads until it is there.
  std::array<std::atomic<int>, kLoaders> next{};
  std::array<std::vector<int>, kLoaders> errors;
  {
    std::vector<std::jthread> loaders;
    for (int loader = 0; loader < kLoaders; ++loader) {
      loaders.emplace_back([&, loader] {
        for (int pageIndex = 1; pageIndex < kPages;) {
          for (const int index : {pageIndex, pageIndex - 1}) {
            const ScopedImage page(ZRM_LoadImageFile(path.c_str(), index));
            if (!page && (page.Handle() != kErrNoSuchPage || index < pageIndex)) {
              errors[loader].push_back(page.Handle());
            } else if (page && StampedNumber(page, *base) != index) {
              errors[loader].push_back(0);
            } else if (page && index == pageIndex) {
              next[loader] = ++pageIndex;
            }
          }
        }
      });
    }
    // The appends use a copy of the page, whose first bytes the loaders do not compare.
    const ScopedImage page(DuplicateImage(base.Handle()));
    for (int number = 1; number < kPages; ++number) {
      StampNumber(*page, number);
      ASSERT_EQ(Append(page, "book.tif", kFormatTiff), kOk);
      // Until each loader has had the page, so that every append is one that they wait for.
      while (std::ranges::any_of(
          next, [&](const std::atomic<int>& loaderNext) { return loaderNext <= number; })) {
        std::this_thread::yield();
      }
    }
  }
  for (int loader = 0; loader < kLoaders; ++loader) {
    EXPECT_THAT(errors[loader], testing::IsEmpty()) << loader;
  }
  EXPECT_EQ(CountPages("book.tif"), kPages);
}

// A process appends page after page and is killed at a random moment: before, while or after it
// writes a page, or its link, or makes the file. The file holds the pages whose appends returned
// 0, and perhaps the one that was under way, whole.
TEST_F(SharedFiles, AnAppendKilledAtAnyMomentLeavesTheFileAsItWasOrWithThePage) {
  const ScopedImage base = RandomPicture(800, 400, 9, 0.3, 7);
  const std::string path = m_folder.PathOf("book.tif");
  std::vector<int> pages;  // the numbers that the file holds, in order
  std::mt19937 random(21);
  for (int trial = 0; trial < 40; ++trial) {
    int results[2];
    ASSERT_EQ(pipe(results), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(results[0]);
      for (int number = trial * 1000;; ++number) {
        StampNumber(*base, number);
        if (ZRM_AppendImageToFile(base.Handle(), path.c_str(), kFormatTiff) != kOk) _exit(1);
        WriteNumbers(results[1], std::array{number});
      }
    }
    close(results[1]);
    // A few appends, then a while that may end anywhere in the next.
    std::vector<int> reported = ReadNumbers(results[0], random() % 3);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 1000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the appends failed";
    const std::vector<int> rest = ReadNumbers(results[0]);
    close(results[0]);
    reported.insert(reported.end(), rest.begin(), rest.end());

    const std::size_t before = pages.size();
    pages.insert(pages.end(), reported.begin(), reported.end());
    const int count = CountPages("book.tif");
    if (pages.empty() && count == kErrOpenFile) continue;  // killed while it made the file
    // The append that was killed after its link was written, but before it was reported.
    if (count == int(pages.size()) + 1) pages.push_back(trial * 1000 + int(reported.size()));
    ASSERT_EQ(count, int(pages.size())) << "trial " << trial;
    for (std::size_t index = before; index < pages.size(); ++index) {
      ASSERT_EQ(StampedNumber(Load("book.tif", int(index)), *base), pages[index])
          << "trial " << trial << ", page " << index;
    }
  }

  // No lock is left behind, and the pages from before each kill are as they were.
  StampNumber(*base, 99'999);
  ASSERT_EQ(Append(base, "book.tif", kFormatTiff), kOk);
  pages.push_back(99'999);
  ASSERT_EQ(CountPages("book.tif"), int(pages.size()));
  for (std::size_t index = 0; index < pages.size(); ++index) {
    EXPECT_EQ(StampedNumber(Load("book.tif", int(index)), *base), pages[index]) << index;
  }
  Run("tiffinfo book.tif >info.txt");
  EXPECT_EQ(m_folder.Read("errors"), "");
}

}  // namespace
}  // namespace TavIpTest
