/*
 * Checks that image files give back what was saved, over a range of format codes and for whole,
 * partial, scaled and cut-short loads. Tests save a picture in the fixture's folder, load it again
 * and compare it with a pixel grid or with the same work done in memory. Where a load fails, the
 * handle it returns is the error code. The tests of memory use rely on allocation hooks that take
 * note only while a LargestAllocation lives, and are skipped where the hooks cannot be installed.
 */
#include "support/image_files.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <tavip/kit/api/images.h>
#include <tavip/kit/cleanup/scale.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/roi.h>
#include <tavip/kit/formats/row_sink.h>
#include <tavip/kit/formats/tiff_directory.h>
#include <tavip/platform/runtime/scope_exit.h>

#include "support/file_size_limit.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace TavIpTest {
namespace {

using namespace Ostrem;
namespace fs = std::filesystem;

// Notes the largest block allocated while it lives. Only the address sanitizer can tell.
class LargestAllocation {
 public:
  LargestAllocation() {
    // The counters are shared by all instances, so only one may live at a time. The maximum is
    // cleared before watching starts, or a block noted in between would be lost.
    g_largest = 0;
    g_watching = true;
  }
  LargestAllocation(const LargestAllocation&) = delete;
  LargestAllocation& operator=(const LargestAllocation&) = delete;
  ~LargestAllocation() { g_watching = false; }

  // The hooks are installed once, at the first call, and stay in place; g_watching decides whether
  // they note anything. Ask this before relying on Bytes(), which stays zero without the hooks.
  static bool IsKnown() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(Note, Ignore) != 0;
    return installed;
#else
    return false;
#endif
  }

  std::size_t Bytes() const {
    return g_largest;
  }

 private:
  // Runs inside the allocator, so it must not allocate anything itself.
  static void Note(const volatile void*, std::size_t size) {
    if (g_watching && size > g_largest) g_largest = size;
  }
  static void Ignore(const volatile void*) {}

  // Atomic because the hooks run on whichever thread allocates.
  static inline std::atomic<bool> g_watching;
  static inline std::atomic<std::size_t> g_largest;
};

// Both edges of the rectangle belong to the part. It may overhang the page: coordinates are passed
// on as they are, and the tests count on IsBlack answering white outside the grid.
PixelGrid Part(const PixelGrid& page, const tag_RECT& rect) {
  return PixelGrid::Where(rect.Width(), rect.Height(),
                          [&](int x, int y) { return page.IsBlack(rect.left + x, rect.top + y); });
}

class EveryFormat : public ImageFileTest, public testing::WithParamInterface<int> {
 protected:
  ScopedImage LoadPart(const tag_RECT* region, Percent x = 100, Percent y = 100,
                       const tag_SCALE* scale = nullptr) const {
    return ScopedImage(NewImageFromFile(m_folder.PathOf("page").c_str(), 0, region, x, y, scale));
  }
};

// The end of Range is exclusive, hence the + 1 to take in kFormatPdaT6.
INSTANTIATE_TEST_SUITE_P(ImageFiles, EveryFormat,
                         testing::Range<int>(kFormatDcx, kFormatPdaT6 + 1));

TEST_P(EveryFormat, KeepsPixelsResolutionAndFormat) {
  for (const int width : kAwkwardWidths) {
    const ScopedImage image = RandomPicture(width, 50, width, 0.5, 3);
    // Two different resolutions show which of them a format keeps: the PDA formats give back the
    // vertical one for both.
    image->horizontalDpi = 100;
    image->verticalDpi = 200;
    ASSERT_EQ(Save(image, "page", GetParam()), kOk);

    const ScopedImage loaded = Load("page");
    ASSERT_THAT(loaded, LooksLike(image));
    EXPECT_TRUE(HasWhitePadding(*loaded));
    EXPECT_EQ(loaded->verticalDpi, 200);
    EXPECT_EQ(loaded->horizontalDpi, IsPdaFormat(GetParam()) ? 200 : 100);
    EXPECT_EQ(loaded->formatCode, GetParam() == kFormatDcx ? kFormatPcx : GetParam());
    EXPECT_EQ(loaded->name, m_folder.PathOf("page"));
  }
  // Every width was saved under the same name, so a single page shows that a save replaces the
  // file.
  EXPECT_EQ(CountPages("page"), 1);
  EXPECT_FALSE(Load("page", 1));
}

TEST_P(EveryFormat, LoadsARegionWithWhiteWhereItOverhangs) {
  const PixelGrid page = RandomGrid(150, 40, 1);
  ASSERT_EQ(Save(Picture(page), "page", GetParam()), kOk);
  // The regions lie inside the page, overhang it on all four sides, and cover just its last pixel.
  for (const tag_RECT region : {tag_RECT{13, 5, 140, 30}, {-5, -3, 160, 44}, {149, 39, 149, 39}}) {
    const ScopedImage part = LoadPart(&region);
    ASSERT_THAT(part, LooksLike(Part(page, region)));
    EXPECT_EQ(part->name, m_folder.PathOf("~page"));
  }
  // The first ends one column left of the page and the second starts one row below it. The third
  // does overlap the page, but would be 32767 + 9 + 1 = 32777 columns wide.
  for (const tag_RECT offPage : {tag_RECT{-20, 0, -1, 9}, {0, 40, 9, 50}, {-9, 0, 32767, 9}}) {
    EXPECT_EQ(LoadPart(&offPage).Handle(), kErrBadData);
  }
}

// On a black page, any black right of a region's width or below its last row is a stray copy.
TEST_P(EveryFormat, ARegionOfABlackPageIsPaddedWithWhite) {
  PixelGrid page(150, 40);
  page.Fill({0, 0, 149, 39});
  ASSERT_EQ(Save(Picture(page), "page", GetParam()), kOk);
  for (const tag_RECT region : {tag_RECT{3, 1, 15, 9},
                                {13, 5, 140, 30},
                                {9, 0, 149, 39},
                                {-5, -3, 160, 44},
                                {149, 39, 149, 39}}) {
    const ScopedImage part = LoadPart(&region);
    ASSERT_THAT(part, LooksLike(Part(page, region)));
    EXPECT_TRUE(HasWhitePadding(*part)) << region.left << ", " << region.right;
  }
}

TEST_P(EveryFormat, ScalesWhileLoadingAsItWouldAfterwards) {
  const ScopedImage page = RandomPicture(150, 80, 2);
  ASSERT_EQ(Save(page, "page", GetParam()), kOk);
  const tag_SCALE scale{.mode = kScaleThreshold, .thresholdPercent = 40};
  const ScopedImage scaled(ScaleImage(page.Handle(), 60, 30, &scale));

  const ScopedImage loaded = LoadPart(nullptr, 60, 30, &scale);
  ASSERT_THAT(loaded, LooksLike(scaled));
  EXPECT_EQ(loaded->verticalDpi, 90);
  // At 60% and 30%, rounded down, columns 21 to 99 become 12 to 59 and rows 12 to 50 become 3 to
  // 15. Blocks are laid out from the page's corner, not the region's, so page pixels just outside
  // the region still count in the blocks at its edges.
  const tag_RECT region{21, 12, 99, 50};  // its first and last rows lie inside blocks
  EXPECT_THAT(LoadPart(&region, 60, 30, &scale), LooksLike(Part(scaled, {12, 3, 59, 15})));
}

TEST_P(EveryFormat, ACutFileGivesACodeUnlessAllItsPixelsAreThere) {
  const ScopedImage page = RandomPicture(37, 9, 3, 0.5, 3);
  const std::string file = BytesOf(page, GetParam());
  for (std::size_t length = 0; length < file.size(); ++length) {
    const ScopedImage loaded = LoadBytes(file.substr(0, length));
    // A cut may take only bytes that the pixels do not need, so a load can still succeed. It must
    // then give the whole picture, never a part of it.
    if (loaded.Handle() < 0) continue;
    ASSERT_THAT(loaded, LooksLike(page)) << "cut to " << length << " of " << file.size();
  }
}

using ImageFiles = ImageFileTest;

TEST_F(ImageFiles, AScaledLoadNeverHoldsTheWholePage) {
  if (!LargestAllocation::IsKnown()) GTEST_SKIP() << "needs the address sanitizer";
  // A white row of T.6 is one bit whatever its width, so the file is small and the page is not.
  const std::string narrow = BytesOf(BlankPicture(8, kMaxImageSize), kFormatTiffT6);
  m_folder.Write("page", WithTagValue(narrow, kTagImageWidth, kMaxImageSize));
  const tag_SCALE scale{.mode = kScaleAnyBlack};

  // Created after the file is written, so that only the load is measured. At a tenth of each side
  // the reduced image needs about a hundredth of the page, well below the sixteenth allowed.
  const LargestAllocation largest;
  const ScopedImage reduced(
      NewImageFromFile(m_folder.PathOf("page").c_str(), 0, nullptr, 10, 10, &scale));
  ASSERT_TRUE(reduced);
  EXPECT_EQ(std::pair(+reduced->width, +reduced->height), std::pair(3276, 3276));
  const std::size_t wholePage = DescribeImage(kMaxImageSize, kMaxImageSize).BufferSize();
  EXPECT_LT(largest.Bytes(), wholePage / 16);
}

TEST_F(ImageFiles, APageOfALongFileIsLoadedWithoutTheRest) {
  if (!LargestAllocation::IsKnown()) GTEST_SKIP() << "needs the address sanitizer";
  const ScopedImage page = RandomPicture(400, 100, 4);
  // A row of 400 pixels takes 50 bytes, so a page is about 5,000 bytes and the file over 500,000.
  // The bound of a twentieth leaves room for about five pages.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Append(page, "book.tif", kFormatTiff), kOk);
  const std::size_t fileSize = fs::file_size(m_folder.PathOf("book.tif"));

  std::size_t largestBlock = 0;
  // The last page is the harder case, as its directory is reached through the links of the 99
  // before it.
  for (const int index : {0, 99}) {
    // The lambda ends the watch before the comparison, whose own allocations would otherwise
    // count.
    const ScopedImage loaded = [&] {
      const LargestAllocation largest;
      ScopedImage image = Load("book.tif", index);
      largestBlock = std::max(largestBlock, largest.Bytes());
      return image;
    }();
    ASSERT_THAT(loaded, LooksLike(page));
  }
  EXPECT_LT(largestBlock, fileSize / 20);
}

TEST_F(ImageFiles, TheExtensionPicksTheFormatWhenTheCodeDoesNot) {
  // An image's own code stands if it suits the extension, whatever the case of the letters.
  // Otherwise the extension decides: .tif gives kFormatTiffMh and .pda gives kFormatPdaT6.
  const struct {
    int ownFormat;
    const char* name;
    int expected;
  } cases[] = {{kFormatTiffT6, "a.TIF", kFormatTiffT6},
               {kFormatBmp, "a.tif", kFormatTiffMh},
               {kFormatPdaT4, "a.pda", kFormatPdaT4},
               {kFormatTiff, "a.Pda", kFormatPdaT6},
               {kFormatTiff, "a.dcx", kFormatDcx}};
  const ScopedImage image = BlankPicture(8, 8);
  for (const auto& [ownFormat, name, expected] : cases) {
    // Set anew in each round, because a save writes the format it chose back into the image.
    image->formatCode = ownFormat;
    ASSERT_EQ(Save(image, name, kFormatByExtension), kOk);
    EXPECT_EQ(image->formatCode, expected) << name;
    EXPECT_EQ(m_folder.Read(name), BytesOf(image, expected)) << name;
  }
  EXPECT_EQ(Save(image, "a.tiff", kFormatByExtension), kErrUnknownFormat);
}

TEST_F(ImageFiles, SavesTheRectangleOfARoi) {
  const ScopedImage image = Picture({"....", ".#..", ".##."});
  const tag_RECT rect{1, 1, 2, 2};
  // The handle of a region is accepted where an image is saved. Both corners count, so {1, 1, 2,
  // 2} covers two columns and two rows.
  const int roi = NewRoI(image.Handle(), kRoiRectangle, &rect);
  ASSERT_EQ(ImageToFile(roi, m_folder.PathOf("part.bmp").c_str(), kFormatByExtension), kOk);
  EXPECT_THAT(Load("part.bmp"), LooksLike({"#.", "##"}));
}

TEST_F(ImageFiles, BadRequestsGiveTheirCodes) {
  const ScopedImage image = BlankPicture(8, 8);
  ASSERT_EQ(Save(image, "a.bmp", kFormatBmp), kOk);
  EXPECT_EQ(Load("missing").Handle(), kErrOpenFile);
  EXPECT_EQ(LoadBytes("GIF89a").Handle(), kErrUnknownFormat);
  EXPECT_EQ(Load("a.bmp", 1).Handle(), kErrBadArgument);
  EXPECT_EQ(ZRM_LoadImageFile(nullptr, 0), kErrBadArgument);
  EXPECT_EQ(Save(image, "missing/a.tif", kFormatTiff), kErrOpenFile);
  EXPECT_EQ(Save(ScopedImage(99), "a.tif", kFormatTiff), kErrBadHandle);
  // Here the existing file is the obstacle, a BMP that takes no further page; on the next line it
  // is the requested format.
  EXPECT_EQ(Append(image, "a.bmp", kFormatTiffT6), kErrBadData);
  EXPECT_EQ(Append(image, "a.tif", kFormatBmp), kErrBadArgument);
}

TEST_F(ImageFiles, UsesTheWholeOfALongPath) {
  // The two paths differ only after more than 200 characters. Were they cut before that, the
  // second save would overwrite the first and the load would give its pixels.
  const std::string folder(200, 'f');
  fs::create_directory(m_folder.PathOf(folder));
  ASSERT_EQ(Save(Picture({"#."}), folder + "/a.tif", kFormatByExtension), kOk);
  ASSERT_EQ(Save(Picture({".#"}), folder + "/b.tif", kFormatByExtension), kOk);

  const ScopedImage loaded = Load(folder + "/a.tif");
  ASSERT_THAT(loaded, LooksLike({"#."}));
  // Only the name kept in the image is shortened, to 127 characters.
  EXPECT_EQ(loaded->name, m_folder.PathOf(folder).substr(0, 127));
}

TEST_F(ImageFiles, AFailedSaveLeavesTheOldFileAndNothingElse) {
  m_folder.Write("page.tif", "the only copy");
  const ScopedImage image = BlankPicture(800, 100);
  // Uncompressed, the page needs 100 rows of 100 bytes, ten times the limit. The lambda lifts the
  // limit before the results are checked.
  const int result = [&] {
    const FileSizeLimit fullDisk(1000);
    return Save(image, "page.tif", kFormatTiff);
  }();
  EXPECT_EQ(result, kErrFileWrite);
  EXPECT_EQ(m_folder.Read("page.tif"), "the only copy");
  // A single entry shows that no partly written file stays beside the old one.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), {}), 1);
}

TEST_F(ImageFiles, ALoadWithEveryImageSlotTakenSaysSo) {
  ASSERT_EQ(Save(BlankPicture(8, 8), "page.tif", kFormatTiffT6), kOk);
  std::vector<ScopedImage> images;
  while (images.empty() || images.back()) images.emplace_back(ZRM_NewBlankImage(1, 1));
  ASSERT_EQ(images.back().Handle(), kErrNoImageSlot);
  // The last entry holds an error code, not an image, so it goes before the count. The count comes
  // out right only if no other image is alive.
  images.pop_back();
  ASSERT_EQ(images.size(), std::size_t(kMaxImages));
  EXPECT_EQ(Load("page.tif").Handle(), kErrNoImageSlot);
  // One free slot is enough: a load needs no second one for its work.
  images.pop_back();
  EXPECT_THAT(Load("page.tif"), LooksLike(PixelGrid(8, 8)));
}

// A name that leads nowhere is refused by an append as by a load, and stays as it was.
TEST_F(ImageFiles, AnAppendThroughASymbolicLinkThatLeadsNowhereLeavesTheLink) {
  fs::create_directory(m_folder.PathOf("closed"));
  const struct {
    const char* name;
    const char* target;
  } links[] = {
      {"dangling.tif", "missing.tif"},
      {"loop.tif", "loop.tif"},
      {"closed.tif", "closed/page.tif"},
  };
  const ScopedImage page = BlankPicture(8, 8);
  for (const auto& [name, target] : links) {
    fs::create_symlink(target, m_folder.PathOf(name));
  }
  fs::permissions(m_folder.PathOf("closed"), fs::perms::none);
  // Restores access to the folder even when an ASSERT leaves the test early.
  Tavrenna::ScopeExit reopen(
      [&] { fs::permissions(m_folder.PathOf("closed"), fs::perms::owner_all); });
  // The superuser may enter any folder, and finds no file there.
  for (const auto& [name, target] : links) {
    EXPECT_EQ(Load(name).Handle(), kErrOpenFile) << name;
    EXPECT_EQ(Append(page, name, kFormatTiffT6), kErrOpenFile) << name;
    EXPECT_TRUE(fs::is_symlink(m_folder.PathOf(name))) << name;
    EXPECT_EQ(fs::read_symlink(m_folder.PathOf(name)), target) << name;
  }
  EXPECT_FALSE(fs::exists(m_folder.PathOf("missing.tif")));
  // Appends follow a link that leads to a file.
  ASSERT_EQ(Save(page, "missing.tif", kFormatTiffT6), kOk);
  // The link now leads to the file just saved, so that file gains the second page and the link
  // stays a link.
  ASSERT_EQ(Append(page, "dangling.tif", kFormatTiffT6), kOk);
  EXPECT_EQ(CountPages("missing.tif"), 2);
  EXPECT_TRUE(fs::is_symlink(m_folder.PathOf("dangling.tif")));
}

TEST(DerivedName, MarksAndShortensTheBaseName) {
  // The mark counts towards the eight characters of the base name, so page0001 loses its last
  // digit. The dot in the folder's name is not taken for the start of an extension.
  EXPECT_EQ(MarkDerivedName("/in.box/page0001.tif"), "/in.box/~page000.tif");
  // A name that already bears the mark is left alone, even at nine characters.
  EXPECT_EQ(MarkDerivedName("/in.box/~page0001.tif"), "/in.box/~page0001.tif");
  EXPECT_EQ(MarkDerivedName(""), "~");
}

}  // namespace
}  // namespace TavIpTest
