// Files of many pages are read from disk a page at a time, and what is learnt of their directory
// chains is kept between calls. Neither may change what any load gives.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <tavip/kit/formats/file_reader.h>
#include <tavip/kit/formats/tiff_chains.h>
#include <tavip/platform/runtime/scope_exit.h>

#include "support/image_files.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using namespace std::chrono_literals;

constexpr int kTiffCodings[] = {kFormatTiff, kFormatTiffT4, kFormatTiffT6, kFormatTiffMh};

// Page `number` of a book: its size and pixels follow from its number.
PixelGrid BookPage(int number) {
  return RandomGrid(9 + number % 23, 3 + number % 5, unsigned(number), 0.4, 1 + number % 3);
}

class MultiPageFiles : public ImageFileTest {
 protected:
  // Adds the pages, each in a coding of its own.
  void AppendPages(std::string_view name, int first, int end) const {
    for (int number = first; number < end; ++number) {
      ASSERT_EQ(Append(Picture(BookPage(number)), name, kTiffCodings[number % 4]), kOk) << number;
    }
  }

  // The file as the loaders see it when it is held in memory, whole.
  ScopedImage LoadFromMemory(const std::string& bytes, int pageIndex,
                             const LoadOptions& options) const {
    tag_MEMSTREAM stream{.bytes = {bytes.begin(), bytes.end()}};
    return ScopedImage(NewImageFromStream(stream, pageIndex, options, m_folder.PathOf("bytes")));
  }

  ScopedImage LoadFromDisk(int pageIndex, const LoadOptions& options) const {
    return ScopedImage(NewImageFromFile(m_folder.PathOf("bytes").c_str(), pageIndex, options.region,
                                        options.xPercent, options.yPercent, options.scale));
  }
};

TEST_F(MultiPageFiles, EveryPageOfALongFileLoadsByItsIndex) {
  constexpr int kPages = 300;
  AppendPages("book.tif", 0, kPages);
  ASSERT_EQ(CountPages("book.tif"), kPages);

  // Backwards, then in an order of no pattern, so that no page is found by walking on from the
  // last.
  std::vector<int> order(kPages);
  for (int i = 0; i < kPages; ++i) order[i] = kPages - 1 - i;
  std::shuffle(order.begin(), order.begin() + kPages / 2, std::mt19937(7));
  for (const int number : order) {
    const ScopedImage page = Load("book.tif", number);
    ASSERT_THAT(page, LooksLike(BookPage(number))) << number;
    EXPECT_EQ(page->formatCode, kTiffCodings[number % 4]);
  }
  EXPECT_EQ(Load("book.tif", kPages).Handle(), kErrNoSuchPage);

  tag_IMAGE info{};
  ASSERT_EQ(ZRM_GetFileImageInfo(m_folder.PathOf("book.tif").c_str(), 123, &info), kOk);
  EXPECT_EQ(info.width, BookPage(123).Width());
}

TEST_F(MultiPageFiles, AFileChangedBetweenLoadsGivesItsNewPages) {
  const auto loadsAs = [&](std::initializer_list<int> numbers) {
    EXPECT_EQ(CountPages("book.tif"), int(numbers.size()));
    int index = 0;
    for (const int number : numbers) {
      EXPECT_THAT(Load("book.tif", index++), LooksLike(BookPage(number))) << number;
    }
  };
  // Uncompressed pages of two sizes, so that swapping them keeps the file's length and moves the
  // second page's directory.
  const auto appendUncompressed = [&](std::string_view name, int first, int second) {
    for (const int number : {first, second}) {
      EXPECT_EQ(Append(Picture(BookPage(number)), name, kFormatTiff), kOk);
    }
    return m_folder.Read(name);
  };
  const std::string twoThenOne = appendUncompressed("other.tif", 2, 1);
  const std::string oneThenTwo = appendUncompressed("book.tif", 1, 2);
  ASSERT_EQ(oneThenTwo.size(), twoThenOne.size());
  ASSERT_NE(NumberAt(oneThenTwo, 166, 4), NumberAt(twoThenOne, 166, 4));

  loadsAs({1, 2});
  // Another program rewrites the file in place. Two changes within one tick of the clock may
  // leave a file's timestamps as they were; that much time passes between scans.
  std::this_thread::sleep_for(30ms);
  m_folder.Write("book.tif", twoThenOne);
  loadsAs({2, 1});
  m_folder.Write("book.tif", oneThenTwo);
  loadsAs({1, 2});

  // The kit replaces it, then adds to it.
  ASSERT_EQ(Save(Picture(BookPage(5)), "book.tif", kFormatTiffT6), kOk);
  loadsAs({5});
  AppendPages("book.tif", 6, 8);
  loadsAs({5, 6, 7});
  std::this_thread::sleep_for(30ms);
  m_folder.Write("book.tif", twoThenOne);
  AppendPages("book.tif", 3, 4);
  loadsAs({2, 1, 3});
}

TEST_F(MultiPageFiles, AChainThatLeavesTheFileEndsInBadData) {
  AppendPages("book.tif", 0, 3);
  const std::string book = m_folder.Read("book.tif");
  const std::size_t secondLink = NumberAt(book, 166, 4) + 158;
  const struct {
    const char* lie;
    std::string file;
    int pagesBefore;
  } lies[] = {
      {"the second page's link lies beyond the end", WithNumber(book, secondLink, 4, 1 << 30), 2},
      {"its entry count is cut off", WithNumber(book, secondLink, 4, book.size() - 1), 2},
      {"the header's link lies beyond the end", WithNumber(book, 4, 4, book.size() + 1), 0},
      {"the header is cut off", book.substr(0, 6), 0},
  };
  std::this_thread::sleep_for(30ms);  // as between scans, after the appends
  for (const auto& [lie, file, pagesBefore] : lies) {
    m_folder.Write("book.tif", file);
    for (int page = 0; page < pagesBefore; ++page) {
      EXPECT_THAT(Load("book.tif", page), LooksLike(BookPage(page))) << lie;
    }
    EXPECT_EQ(Load("book.tif", pagesBefore).Handle(), kErrBadData) << lie;
    EXPECT_EQ(Load("book.tif", 7).Handle(), kErrBadData) << lie;
    EXPECT_EQ(CountPages("book.tif"), pagesBefore > 0 ? pagesBefore : kErrBadData) << lie;
    EXPECT_EQ(Append(Picture(BookPage(9)), "book.tif", kFormatTiffT6), kErrBadData) << lie;
    EXPECT_EQ(m_folder.Read("book.tif"), file) << lie;
  }
}

// The chain recalled for a file, or null.
std::shared_ptr<const TiffChain> Recalled(const std::string& path,
                                          const Tavrenna::FileVersion& version) {
  const auto recalled = RecallTiffChain(path, version);
  return recalled ? recalled->chain : nullptr;
}

WallClock::time_point AtNanoseconds(std::int64_t nanoseconds) {
  return WallClock::time_point(
      std::chrono::duration_cast<WallClock::duration>(std::chrono::nanoseconds(nanoseconds)));
}

constexpr std::int64_t kWholeSecond = 1'700'000'000'000'000'000;
constexpr std::int64_t kFine = kWholeSecond + 123'456'789;

// Two changes within the precision of a file's timestamps may leave them as they were, so a chain
// walked that soon after a change is not remembered: within 20 ms where the file system keeps
// parts of a second, and within three seconds where it keeps only whole ones (both timestamps
// whole). A program that sets the modification time to a whole second leaves the change time
// fine.
TEST(RememberedTiffChains, AreNotRememberedWhenWalkedWithinTheTimestampsPrecisionOfAChange) {
  const auto chain = std::make_shared<const TiffChain>(TiffChain{{8, 400}, true});
  const CheckedChain checked{chain, CheckClock::now(), 3};
  const struct {
    std::int64_t modified;
    std::int64_t changed;
    std::chrono::nanoseconds walkStartedAfter;
    bool kept;
  } walks[] = {
      {kFine, kFine, 5ms, false},
      {kFine, kFine, 15ms, false},
      {kFine, kFine, 25ms, true},
      {kWholeSecond, kWholeSecond, 25ms, false},
      {kWholeSecond, kWholeSecond, 1s, false},
      {kWholeSecond, kWholeSecond, 2s, false},
      {kWholeSecond, kWholeSecond, 2900ms, false},
      {kWholeSecond, kWholeSecond, 3100ms, true},
      {kWholeSecond, kWholeSecond, 4s, true},
      {kWholeSecond, kFine, 25ms, true},
      {kFine, kWholeSecond, 25ms, true},
      {0, 0, 10s, false},
  };
  for (const auto& [modified, changed, after, kept] : walks) {
    const Tavrenna::FileVersion version{
        .device = 1, .inode = 2, .size = 500, .modifiedNs = modified, .changedNs = changed};
    RememberWalkedTiffChain("book.tif", version, checked, AtNanoseconds(changed) + after);
    EXPECT_EQ(Recalled("book.tif", version) == chain, kept)
        << modified << " " << changed << " " << after.count();
  }
  ForgetTiffChain("book.tif");
}

TEST(RememberedTiffChains, AreRecalledOnlyForTheVersionOfTheFileTheyWereLearntOn) {
  const auto chain = std::make_shared<const TiffChain>(TiffChain{{8, 400}, true});
  const CheckedChain checked{chain, CheckClock::now(), 3};
  const Tavrenna::FileVersion version{
      .device = 1, .inode = 2, .size = 500, .modifiedNs = kFine, .changedNs = kFine};
  RememberCheckedTiffChain("book.tif", version, checked);
  const auto recalled = RecallTiffChain("book.tif", version);
  ASSERT_TRUE(recalled);
  EXPECT_EQ(recalled->chain, chain);
  EXPECT_EQ(recalled->checkStart, checked.checkStart);
  EXPECT_EQ(recalled->linksChecked, 3u);
  EXPECT_EQ(Recalled("other.tif", version), nullptr);
  for (auto changed : {&Tavrenna::FileVersion::device, &Tavrenna::FileVersion::inode,
                       &Tavrenna::FileVersion::size}) {
    Tavrenna::FileVersion other = version;
    ++(other.*changed);
    EXPECT_EQ(Recalled("book.tif", other), nullptr);
  }
  for (auto changed : {&Tavrenna::FileVersion::modifiedNs, &Tavrenna::FileVersion::changedNs}) {
    Tavrenna::FileVersion other = version;
    ++(other.*changed);
    EXPECT_EQ(Recalled("book.tif", other), nullptr);
  }
  ForgetTiffChain("book.tif");
  EXPECT_EQ(Recalled("book.tif", version), nullptr);
}

// Files read in turn stay remembered, as many as fit; the least recently used makes way.
TEST(RememberedTiffChains, AreKeptForManyFilesWithinABoundOnTheirLength) {
  const Tavrenna::FileVersion version{.device = 1, .inode = 2, .modifiedNs = 5, .changedNs = 5};
  const auto remember = [&](const std::string& path, std::size_t directories) {
    auto chain = std::make_shared<const TiffChain>(
        TiffChain{std::vector<std::uint32_t>(directories, 8), true});
    RememberCheckedTiffChain(path, version, {chain, CheckClock::now(), 0});
    return chain;
  };
  const auto name = [](std::size_t file) { return "book" + std::to_string(file); };
  const std::size_t share = kDirectoriesRemembered / kFilesRemembered;
  std::vector<std::shared_ptr<const TiffChain>> chains;
  for (std::size_t file = 0; file < kFilesRemembered; ++file) {
    chains.push_back(remember(name(file), share));
  }
  for (std::size_t file = 0; file < kFilesRemembered; ++file) {
    EXPECT_EQ(Recalled(name(file), version), chains[file]) << file;
  }
  // Recalled again, book0 is the most recently used, and book1 gives way for a file more.
  EXPECT_EQ(Recalled(name(0), version), chains[0]);
  remember(name(kFilesRemembered), 1);
  EXPECT_EQ(Recalled(name(1), version), nullptr);
  EXPECT_EQ(Recalled(name(0), version), chains[0]);
  // A longer chain than the bound allows all to the file that is in use.
  const auto longest = remember("longest", kDirectoriesRemembered + 1);
  EXPECT_EQ(Recalled("longest", version), longest);
  EXPECT_EQ(Recalled(name(0), version), nullptr);
  ForgetTiffChain("longest");
}

// The links of a chain are read again and compared, a span at a time where directories lie close
// together: here small pages alternate with pages too large for a span.
TEST_F(MultiPageFiles, AChainIsCheckedAgainstTheLinksThatTheFileHoldsNow) {
  constexpr int kPages = 12;
  for (int number = 0; number < kPages; ++number) {
    const PixelGrid page = number % 3 == 2 ? RandomGrid(400, 400, number, 0.5) : BookPage(number);
    ASSERT_EQ(Append(Picture(page), "book.tif", kFormatTiff), kOk);
  }
  const std::string book = m_folder.Read("book.tif");
  tag_MEMSTREAM stream{.bytes = {book.begin(), book.end()}};
  const auto tiff = TiffFile::Open(stream);
  ASSERT_TRUE(tiff);
  const TiffChain chain = *tiff->Chain();
  ASSERT_EQ(chain.directories.size(), std::size_t(kPages));
  const auto linkOf = [&](int page) { return std::size_t(chain.directories[page]) + 158; };

  const struct {
    const char* change;
    std::string file;
    std::size_t firstChanged;
  } changes[] = {
      {"none", book, kPages + 1},
      {"the header's link", WithNumber(book, 4, 4, chain.directories[1]), 0},
      {"the link after a small page", WithNumber(book, linkOf(3), 4, chain.directories[5]), 4},
      {"the link after a large page", WithNumber(book, linkOf(8), 4, chain.directories[10]), 9},
      {"an entry count", WithNumber(book, chain.directories[6], 2, 12), 7},
      {"the last link", WithNumber(book, linkOf(kPages - 1), 4, 8), kPages},
      {"the end, cut off", book.substr(0, linkOf(kPages - 1) + 2), kPages},
  };
  for (const auto& [change, file, firstChanged] : changes) {
    const auto disk =
        Tavrenna::File::Open(m_folder.Write("changed.tif", file), Tavrenna::File::Mode::kRead);
    ASSERT_TRUE(disk);
    const auto changedTiff = TiffFile::Open(*disk, tiff->Chain());
    ASSERT_TRUE(changedTiff) << change;
    EXPECT_EQ(changedTiff->MatchingLinks(chain, 0, kPages + 1), firstChanged) << change;
    EXPECT_EQ(changedTiff->MatchingLinks(chain, 0, 3), std::min<std::size_t>(3, firstChanged))
        << change;
    // Links taken as checked are not read again.
    EXPECT_EQ(changedTiff->MatchingLinks(chain, firstChanged + 1, kPages + 1), kPages + 1)
        << change;
  }
}

// A chain remembered for the file as it is now, but wrong, as one may be after a change that the
// timestamps do not show. A load trusts it only while it counts as checked: once the while that
// kChainTrustedFor names is over, and for links not read since the check began, the links that
// the load depends on are read from the file again, and the chain is walked anew where they differ.
TEST_F(MultiPageFiles, ARecalledChainIsCheckedAgainstTheFileBeforeItIsTrusted) {
  constexpr int kPages = 12;
  std::vector<PixelGrid> pages;
  for (int number = 0; number < kPages; ++number) {
    // Small pages, whose links are read a span at a time, and pages too large for a span.
    pages.push_back(number % 3 == 2 ? RandomGrid(400, 400, number, 0.5) : BookPage(number));
    ASSERT_EQ(Append(Picture(pages.back()), "book.tif", kFormatTiff), kOk);
  }
  const std::string path = m_folder.PathOf("book.tif");
  const std::string book = m_folder.Read("book.tif");
  tag_MEMSTREAM stream{.bytes = {book.begin(), book.end()}};
  const TiffChain truth = *TiffFile::Open(stream)->Chain();
  const Tavrenna::FileVersion version =
      Tavrenna::File::Open(path, Tavrenna::File::Mode::kRead)->Version();

  const auto lie = [&](auto change) {
    TiffChain chain = truth;
    change(chain.directories);
    return chain;
  };
  using Directories = std::vector<std::uint32_t>;
  const struct {
    const char* lie;
    TiffChain chain;
  } lies[] = {
      {"two small pages swapped", lie([](Directories& d) { std::swap(d[3], d[4]); })},
      {"a page after a large one moved", lie([](Directories& d) { std::swap(d[9], d[10]); })},
      {"a page short", lie([](Directories& d) { d.pop_back(); })},
      {"a page more", lie([](Directories& d) { d.push_back(d[3]); })},
      {"leaving the file",
       {Directories(truth.directories.begin(), truth.directories.begin() + 6), false}},
  };
  // What a load gives: the number of the page that it looks like, or its code.
  const auto load = [&](int pageIndex) {
    const ScopedImage loaded = Load("book.tif", pageIndex);
    if (!loaded) return loaded.Handle();
    const auto found = std::ranges::find(pages, PixelGrid(loaded));
    return found == pages.end() ? -100 : int(found - pages.begin());
  };
  const auto pageByChain = [&](const TiffChain& chain, int pageIndex) {
    if (std::size_t(pageIndex) >= chain.directories.size()) {
      return chain.endsInFile ? kErrNoSuchPage : kErrBadData;
    }
    return int(std::ranges::find(truth.directories, chain.directories[pageIndex]) -
               truth.directories.begin());
  };

  for (const auto& [what, chain] : lies) {
    const auto shared = std::make_shared<const TiffChain>(chain);
    const std::size_t allLinks = chain.directories.size() + 1;
    const CheckClock::time_point now = CheckClock::now();
    const struct {
      const char* when;
      CheckedChain checked;
      bool trusted;
    } plantings[] = {
        {"just checked", {shared, now, allLinks}, true},
        {"checked a while ago", {shared, now - kChainTrustedFor, allLinks}, false},
        {"its links not yet checked", {shared, now, 0}, false},
    };
    for (const auto& [when, checked, trusted] : plantings) {
      for (int pageIndex = 0; pageIndex <= kPages; ++pageIndex) {
        RememberCheckedTiffChain(path, version, checked);
        EXPECT_EQ(load(pageIndex), pageByChain(trusted ? chain : truth, pageIndex))
            << what << ", " << when << ", page " << pageIndex;
      }
      RememberCheckedTiffChain(path, version, checked);
      EXPECT_EQ(CountPages("book.tif"), trusted ? int(chain.directories.size()) : kPages)
          << what << ", " << when;
    }
  }
}

// Writes through a shared mapping leave the file's timestamps as they were once its pages have
// been written to; so does a long write for those who read the file while it runs. A load a
// second later gives what a load of the same bytes from memory gives.
TEST_F(MultiPageFiles, AChangeThatTheTimestampsDoNotShowIsSeenASecondLater) {
  constexpr int kPages = 6;
  AppendPages("book.tif", 0, kPages);
  const std::string path = m_folder.PathOf("book.tif");
  const int descriptor = open(path.c_str(), O_RDWR);
  ASSERT_GE(descriptor, 0);
  const std::size_t size = m_folder.Read("book.tif").size();
  auto* const mapped = static_cast<std::uint8_t*>(
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0));
  ASSERT_NE(mapped, MAP_FAILED);
  Tavrenna::ScopeExit unmap([&] {
    munmap(mapped, size);
    close(descriptor);
  });
  // The first write to each page of the mapping moves the timestamps; later ones do not.
  volatile std::uint8_t* const touched = mapped;
  const auto pageSize = std::size_t(sysconf(_SC_PAGESIZE));
  for (std::size_t offset = 0; offset < size; offset += pageSize) touched[offset] = touched[offset];
  std::this_thread::sleep_for(30ms);
  for (int round = 0; round < 2; ++round) {
    for (int page = 0; page < kPages; ++page) {
      ASSERT_THAT(Load("book.tif", page), LooksLike(BookPage(page))) << page;
    }
  }

  const std::string before = m_folder.Read("book.tif");
  const auto linkOf = [&](std::uint32_t directory) {
    return directory + 2 + 12 * NumberAt(before, directory, 2);
  };
  std::vector<std::uint32_t> directories;
  for (std::size_t at = 4; NumberAt(before, at, 4) != 0; at = linkOf(directories.back())) {
    directories.push_back(NumberAt(before, at, 4));
  }
  ASSERT_EQ(directories.size(), std::size_t(kPages));
  const auto link = [&](int from, std::uint32_t to) {
    std::memcpy(mapped + linkOf(directories[from]), &to, sizeof to);
  };
  // Each page in turn, the first first, so that each is found by the links checked for the one
  // before as well as its own.
  const auto loadsAsFromMemory = [&](const char* when, std::initializer_list<int> numbers) {
    const std::string bytes = m_folder.Read("book.tif");
    int index = 0;
    for (const int number : numbers) {
      EXPECT_THAT(LoadFromMemory(bytes, index, {}), LooksLike(BookPage(number))) << when;
      EXPECT_THAT(Load("book.tif", index++), LooksLike(BookPage(number))) << when << " " << number;
    }
    EXPECT_EQ(CountPages("book.tif"), kPages) << when;
  };

  // Pages 1 and 2 change places.
  link(0, directories[2]);
  link(2, directories[1]);
  link(1, directories[3]);
  std::this_thread::sleep_for(1s);
  loadsAsFromMemory("a second later", {0, 2, 1, 3, 4, 5});

  // Then pages 4 and 5, beyond the page that is loaded first.
  link(3, directories[5]);
  link(5, directories[4]);
  link(4, 0);
  std::this_thread::sleep_for(1s);
  loadsAsFromMemory("after a change further on", {0, 2, 1, 3, 5, 4});
  msync(mapped, size, MS_SYNC);
  unmap.Dismiss();
  munmap(mapped, size);
  close(descriptor);
  loadsAsFromMemory("after msync and close", {0, 2, 1, 3, 5, 4});
}

// Damaged files, in each of the ways that a byte can lie, load from disk exactly as they do from
// memory, page by page and in every kind of load.
TEST_F(MultiPageFiles, ADamagedFileLoadsFromDiskAsFromMemory) {
  AppendPages("book.tif", 0, 4);
  const std::string dcx = BytesOf(Picture(BookPage(4)), kFormatDcx);
  const std::string pcx = BytesOf(Picture(BookPage(5)), kFormatPcx);
  // A second page in the table, then a third that lies past the end of the file.
  const std::string threeInTable =
      WithNumber(WithNumber(dcx, 8, 4, dcx.size()), 12, 4, dcx.size() + pcx.size() + 1) + pcx;
  const std::string books[] = {m_folder.Read("book.tif"), threeInTable};
  const tag_RECT region{2, 1, 12, 3};
  const tag_SCALE scale{.mode = kScaleThreshold, .thresholdPercent = 50};
  const LoadOptions loads[] = {{}, {.region = &region}, {&region, 50, 70, &scale}};

  std::mt19937 random(11);
  int loaded = 0;
  for (int trial = 0; trial < 400; ++trial) {
    std::string bytes = books[trial % 2];
    // Mostly within the first directory or table, where a byte says where the rest lies.
    for (int change = 0; change < 1 + trial % 3; ++change) {
      const std::size_t near = random() % 2 ? 180 : bytes.size();
      bytes[random() % std::min(near, bytes.size())] = char(random() % 4 ? random() : random() % 4);
    }
    if (trial % 5 == 0) bytes.resize(random() % bytes.size());
    std::filesystem::remove(m_folder.PathOf("bytes"));
    m_folder.Write("bytes", bytes);

    for (int pageIndex = 0; pageIndex < 4; ++pageIndex) {
      const LoadOptions& options = loads[(trial + pageIndex) % 3];
      const ScopedImage fromMemory = LoadFromMemory(bytes, pageIndex, options);
      const ScopedImage fromDisk = LoadFromDisk(pageIndex, options);
      ASSERT_EQ(fromDisk.Handle() > 0, fromMemory.Handle() > 0) << trial << " " << pageIndex;
      if (!fromMemory) {
        ASSERT_EQ(fromDisk.Handle(), fromMemory.Handle()) << trial << " " << pageIndex;
        continue;
      }
      ++loaded;
      ASSERT_THAT(fromDisk, LooksLike(fromMemory)) << trial << " " << pageIndex;
      EXPECT_EQ(std::string(fromDisk->name), fromMemory->name);
    }
    tag_MEMSTREAM stream{.bytes = {bytes.begin(), bytes.end()}};
    tag_IMAGEREC page{};
    EXPECT_EQ(CountPages("bytes"), GetStreamInfo(stream, kCountPages, page)) << trial;
  }
  EXPECT_GT(loaded, 200);
}

}  // namespace
}  // namespace TavIpTest
