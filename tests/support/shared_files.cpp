/*
 * Exercises one TIFF file under several writers, with pages that carry their own numbers.
 * AppendAndLoad runs in a writer and logs what it appended; once the writers are done,
 * ExpectFileHoldsWhatWasAppended matches the file against their logs. Both need NumberedPage to
 * give the same page for a number each time, and writers need separate ranges of numbers.
 */
#include "support/shared_files.h"

#include <map>

#include <gmock/gmock.h>

#include <tavip/kit/api/files.h>

namespace TavIpTest {
namespace {

using namespace Ostrem;

constexpr int kWidth = 40;
constexpr int kHeight = 6;
constexpr int kNumberBits = 32;
constexpr int kCodings[] = {kFormatTiff, kFormatTiffT4, kFormatTiffT6, kFormatTiffMh};
constexpr int kNotWhole = 0;  // in a log's load errors

int CountPagesOf(const std::string& path) {
  tag_IMAGE info;
  return ZRM_GetFileImageInfo(path.c_str(), kCountPages, &info);
}

// 0 for a whole page, or what the load gave.
int LoadError(const std::string& path, int pageIndex, bool mayBeMissing) {
  const ScopedImage loaded(ZRM_LoadImageFile(path.c_str(), pageIndex));
  if (!loaded) return mayBeMissing && loaded.Handle() == kErrNoSuchPage ? 0 : loaded.Handle();
  return NumberOfPage(loaded) < 0 ? kNotWhole : 0;
}

}  // namespace

PixelGrid NumberedPage(int number) {
  const PixelGrid noise = RandomGrid(kWidth, kHeight, unsigned(number), 0.4);
  // Bit x of the number is column x of the top row, so 5 blackens columns 0 and 2. Testing the
  // column first keeps the shift below 32.
  return PixelGrid::Where(kWidth, kHeight, [&](int x, int y) {
    return y == 0 ? x < kNumberBits && (unsigned(number) >> x & 1) != 0 : noise.IsBlack(x, y);
  });
}

int NumberOfPage(const PixelGrid& page) {
  if (page.Width() != kWidth || page.Height() != kHeight) return -1;
  unsigned number = 0;
  for (int x = 0; x < kNumberBits; ++x) number |= unsigned(page.IsBlack(x, 0)) << x;
  // Rebuilding the page from the number read and comparing all of it gives -1 for a difference in
  // any row. A number with its top bit set turns negative and is refused first.
  return int(number) >= 0 && NumberedPage(int(number)) == page ? int(number) : -1;
}

WriterLog AppendAndLoad(const std::string& path, int first, int end) {
  WriterLog log;
  for (int number = first; number < end; ++number) {
    const ScopedImage page = Picture(NumberedPage(number));
    const int result = ZRM_AppendImageToFile(page.Handle(), path.c_str(), kCodings[number % 4]);
    if (result == kOk) {
      log.appended.push_back(number);
    } else {
      log.appendErrors.push_back(result);
    }
    const int count = CountPagesOf(path);
    // Without a page count there is no index to load, so the count or error code itself goes into
    // the log.
    if (count < 1) {
      log.loadErrors.push_back(count);
      continue;
    }
    // With 5 pages counted this loads indexes 4, 5 and 6; only 5 and 6 may be absent.
    for (int index = count - 1; index <= count + 1; ++index) {
      const int error = LoadError(path, index, index >= count);
      if (error != 0) log.loadErrors.push_back(error);
    }
  }
  return log;
}

void ExpectFileHoldsWhatWasAppended(const std::string& path, const std::vector<WriterLog>& logs) {
  std::map<int, std::size_t> writerOf;
  for (std::size_t writer = 0; writer < logs.size(); ++writer) {
    for (const int number : logs[writer].appended) writerOf[number] = writer;
  }
  ASSERT_EQ(CountPagesOf(path), int(writerOf.size())) << path;

  std::vector<std::vector<int>> found(logs.size());
  for (int index = 0; index < int(writerOf.size()); ++index) {
    const int number = NumberOfPage(ScopedImage(ZRM_LoadImageFile(path.c_str(), index)));
    const auto writer = writerOf.find(number);
    ASSERT_NE(writer, writerOf.end()) << path << ": page " << index << " is not one appended";
    found[writer->second].push_back(number);
  }
  // The page count has matched by now, so a page stored twice means that another is missing, and
  // these comparisons show it.
  for (std::size_t writer = 0; writer < logs.size(); ++writer) {
    EXPECT_EQ(found[writer], logs[writer].appended) << path << ": writer " << writer;
  }
}

}  // namespace TavIpTest
