/*
 * Drives the tables of images and ROIs: creating, changing, copying and deleting images, and
 * working on a ROI as if it were an image. Handles are slot numbers, images from 1 to 2000 and
 * ROIs from 2001, and freed image slots are used again, so several tests count on the exact
 * numbers that follow a start-up. KitStartup takes the table sizes from the settings and empties
 * the image table. An image may hold its pixels as plain rows or just as a run-coded copy, and a
 * change of its record has to respect either form.
 */
#include <climits>
#include <utility>
#include <vector>

#include <tavip/kit/api/kit.h>
#include <tavip/kit/core/memory.h>
#include <tavip/kit/core/rle_store.h>
#include <tavip/kit/core/roi.h>
#include <tavip/kit/core/work_image.h>

#include "support/environment.h"
#include "support/kit_pictures.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;
using Registry = KitTest;

TEST_F(Registry, ANewImageIsWhiteWithEvenStridesAndDefaults) {
  // The stride of 3 is rounded up to 4, and a height of 1 gives a rotated stride of 2. The flag
  // asked for is not taken over.
  tag_IMAGEREC record{.flags = kImageProtected, .width = 17, .height = 1, .stride = 3};
  const ScopedImage image(NewImage(&record));
  EXPECT_EQ(std::tuple(image->stride, image->rotatedStride, image->verticalDpi,
                       image->horizontalDpi, image->formatCode, image->flags),
            std::tuple(4, 2, 300, 300, 7, 0));
  EXPECT_EQ(CountBlack(*image), 0);
  EXPECT_TRUE(HasWhitePadding(*image));
}

TEST_F(Registry, RefusesImpossibleGeometry) {
  for (const int size : {0, -1, 32768, INT_MAX, INT_MIN}) {
    EXPECT_EQ(NewBlankImage(size, 10), kErrBadArgument);
    EXPECT_EQ(NewBlankImage(10, size), kErrBadArgument);
  }
  const auto page = Picture({"#."});
  // 17 pixels need 3 bytes, so a stride of 2 is refused and not raised. The page must come out of
  // the failed calls unchanged.
  tag_IMAGEREC narrow{.width = 17, .height = 1, .stride = 2, .rotatedStride = 2};
  EXPECT_EQ(NewImage(&narrow), kErrBadArgument);
  EXPECT_EQ(ChangeImage(page.Handle(), &narrow), kErrBadArgument);
  const tag_IMAGE info{.width = 17, .height = 1, .bytesPerRow = 2};
  EXPECT_EQ(ZRM_SetImageInfo(page.Handle(), &info), kErrBadArgument);
  EXPECT_THAT(page, LooksLike({"#."}));
}

TEST_F(Registry, EveryEntryRefusesBadHandles) {
  tag_IMAGE info;
  char byte;
  // 33 and 2257 lie one past the 32 image slots and 256 ROI slots that exist without settings; 1
  // and 2001 are the first slots, still unused here.
  for (const int handle : {INT_MIN, -2, -1, 0, 1, 33, 2001, 2257, INT_MAX}) {
    EXPECT_THAT(
        (std::vector{DeleteImage(handle), DuplicateImage(handle), Rotate90(handle),
                     ZRM_ImageInvert(handle), ZRM_GetImageInfo(handle, &info),
                     ZRM_ClearImage(handle), NewObjectIterator(handle), CopyImage(handle, handle),
                     ReadImageBytes(handle, 0, 1, &byte), NewRoI(handle, kRoiWholeImage, nullptr)}),
        testing::Each(kErrBadHandle))
        << handle;
  }
}

TEST_F(Registry, GrowsTo2000ImagesWithoutMovingThemAndReusesTheLowestHandle) {
  const tag_IMAGEREC* first = GetImageRecord(NewPlaceholderImage());
  for (int handle = 2; handle <= 2000; ++handle) ASSERT_EQ(NewPlaceholderImage(), handle);
  // The next number, 2001, is already the first ROI handle.
  EXPECT_EQ(NewPlaceholderImage(), kErrNoImageSlot);
  EXPECT_EQ(GetImageRecord(1), first);
  DeleteImage(40);
  DeleteImage(7);
  EXPECT_EQ(NewPlaceholderImage(), 7);
  // Asking for the version this way also shuts the kit down, which is why record 1 is gone
  // afterwards.
  EXPECT_EQ(ZRM_GetVersion(kVersionAndShutdown), 50462720);
  EXPECT_EQ(GetImageRecord(1), nullptr);
}

TEST_F(Registry, AnotherStartUpReleasesEveryImageStillRegistered) {
  std::vector<ImageHandle> images;
  for (int i = 0; i < 40; ++i) images.push_back(NewBlankImage(64, 8));
  ASSERT_EQ(images.back(), 40);
  KitStartup();
  for (const ImageHandle image : images) EXPECT_EQ(GetImageRecord(image), nullptr) << image;
  // With 32 slots after the start-up, 40 lies outside the table and gives null for that reason
  // alone. Growing brings slot 40 back and shows that it really was emptied.
  GrowImageTable();
  EXPECT_EQ(GetImageRecord(40), nullptr);
  EXPECT_EQ(NewBlankImage(64, 8), 1);
  EXPECT_EQ(InitImageTables(), 1);
  EXPECT_EQ(GetImageRecord(1), nullptr);
}

TEST_F(Registry, TableSizesComeFromTheSettings) {
  const ScopedSettingsFolder folder;
  folder.Write("vantix.ini", "[Config]\nImages=0\n");
  KitStartup();
  EXPECT_EQ(NewPlaceholderImage(), kErrNoImageSlot);

  folder.Write("vantix.ini", "[Config]\nROIs=1\n");
  // The file takes effect at a start-up, so each change to it is followed by one.
  KitStartup();
  const auto page = BlankPicture(4, 4);
  EXPECT_EQ(NewRoI(page.Handle(), kRoiWholeImage, nullptr), 2001);
  EXPECT_EQ(NewRoI(page.Handle(), kRoiWholeImage, nullptr), kErrNoMemory);
  EXPECT_EQ(DeleteRoI(2002), kErrBadHandle);
}

TEST_F(Registry, WithoutSettingsThereAre32ImageSlotsAnd256Rois) {
  const ScopedSettingsFolder folder;
  KitStartup();
  // GrowImageTable returns the first record it added, so 33 and then 65 show that the table grows
  // in steps of 32.
  EXPECT_EQ(GetImageHandle(*GrowImageTable()), 33);
  EXPECT_EQ(GetImageHandle(*GrowImageTable()), 65);

  const auto page = BlankPicture(4, 4);
  for (RoiHandle roi = 2001; roi <= 2256; ++roi) {
    ASSERT_EQ(NewRoI(page.Handle(), kRoiWholeImage, nullptr), roi);
  }
  EXPECT_EQ(NewRoI(page.Handle(), kRoiWholeImage, nullptr), kErrNoMemory);
  EXPECT_EQ(DeleteRoI(2257), kErrBadHandle);
  EXPECT_EQ(DeleteRoI(2256), kOk);
}

TEST_F(Registry, RoiInfoNamesTheImageAndTheTypeOfAnyHandle) {
  const auto page = BlankPicture(9, 9), other = BlankPicture(4, 4);
  const tag_RECT rect{1, 1, 5, 5};
  const RoiHandle part = NewRoI(page.Handle(), kRoiRectangle, &rect);
  const RoiHandle whole = NewRoI(other.Handle(), kRoiWholeImage, nullptr);
  const RoiHandle freed = NewRoI(page.Handle(), kRoiWholeImage, nullptr);
  DeleteRoI(freed);
  const int image = page.Handle();
  // A freed ROI, a number past the table and an unused image number get the same kErrBadArgument
  // here, whereas DeleteRoI answers 2257 with kErrBadHandle.
  const struct {
    int handle;
    int image;
    int type;
  } cases[] = {{image, image, kRoiTypeOfImage},
               {other.Handle(), other.Handle(), kRoiTypeOfImage},
               {part, image, kRoiRectangle},
               {whole, other.Handle(), kRoiWholeImage},
               {freed, kErrBadArgument, kErrBadArgument},
               {2257, kErrBadArgument, kErrBadArgument},
               {0, kErrBadArgument, kErrBadArgument},
               {99, kErrBadArgument, kErrBadArgument}};
  for (const auto& [handle, expectedImage, expectedType] : cases) {
    EXPECT_EQ(GetRoiInfo(handle, kRoiFieldImage), expectedImage) << handle;
    EXPECT_EQ(GetRoiInfo(handle, kRoiFieldType), expectedType) << handle;
    for (const int what : {0, 3, -1}) EXPECT_EQ(GetRoiInfo(handle, what), kErrBadArgument);
  }
  DeleteRoI(part);
  DeleteRoI(whole);
}

TEST_F(Registry, AChangedRecordKeepsARunCodedCopyOnlyWhenItAsksTo) {
  const PixelGrid grid = RandomGrid(40, 9, 2, 0.5, 3);
  for (const bool keep : {true, false}) {
    const auto page = Picture(grid);
    ASSERT_EQ(MakeRleBlock(*page), 1);
    // From here on the run-coded block is the one copy of the pixels. The pointer has to become
    // null along with the release, or the image would keep pointing to freed memory.
    MemFree(std::exchange(page->pixels, nullptr));
    tag_IMAGEREC record = *page;
    record.flags = keep ? kImageKeepRunCoded : 0;
    record.verticalDpi = 150;
    EXPECT_EQ(ChangeImage(page.Handle(), &record), kOk);
    // Given up, the copy is expanded into pixels first.
    EXPECT_EQ(page->runCoded != 0, keep);
    EXPECT_EQ(page->pixels != nullptr, !keep);
    EXPECT_EQ(page->verticalDpi, 150);
    EXPECT_THAT(page, LooksLike(grid)) << (keep ? "kept" : "given up");

    // A new size gives up the copy in any case, with a new buffer that is black.
    record = DescribeImage(20, 3);
    record.flags = kImageKeepRunCoded;
    EXPECT_EQ(ChangeImage(page.Handle(), &record), kOk);
    EXPECT_EQ(page->runCoded, 0);
    EXPECT_EQ(PixelGrid(page).CountBlack(), 60);
  }
}

TEST_F(Registry, AProtectedImageSurvivesDeletionAndADeletedOneTakesItsRois) {
  const ImageHandle image = NewBlankImage(9, 9);
  const RoiHandle roi = NewRoI(image, kRoiWholeImage, nullptr);
  // Of the eight bits two stay set and read back as 12. kImageProtected is among them, so the
  // first ZRM_DestroyImage returns kOk but leaves the image in place.
  ZRM_SetImageFlags(image, 0xFF, kFlagsSet);
  EXPECT_EQ(ZRM_DestroyImage(image), kOk);
  EXPECT_EQ(ZRM_GetImageFlags(roi), 12);
  ZRM_SetImageFlags(image, kImageProtected, kFlagsToggle);
  EXPECT_EQ(ZRM_DestroyImage(image), kOk);
  // The ROI has lost its image but still occupies its slot, so it has to be deleted by itself.
  EXPECT_EQ(GetWorkImage(roi, Access::kRead), kErrBadArgument);
  EXPECT_EQ(DeleteRoI(roi), kOk);
}

TEST_F(Registry, ARoiIsWorkedOnAsAnImageThatIsWhiteOutsideItsPage) {
  const auto page = Picture({"#..", ".#.", "..#"});
  ZRM_SetImageDpi(page.Handle(), 200, 100);
  // rect covers columns 1 to 10 and rows -1 to 1, which makes 10 by 3 pixels; of these, columns 1
  // and 2 of rows 0 and 1 lie on the page. line has left equal to right and is refused.
  const tag_RECT rect{1, -1, 10, 1}, line{1, 0, 1, 2};
  EXPECT_EQ(NewRoI(page.Handle(), kRoiRectangle, &line), kErrBadArgument);
  const RoiHandle roi = NewRoI(page.Handle(), kRoiRectangle, &rect);

  tag_IMAGE info;
  EXPECT_EQ(ZRM_GetImageInfo(roi, &info), 0);
  EXPECT_EQ(std::tuple(info.width, info.height, info.bytesPerRow), std::tuple(10, 3, 2));
  const ScopedImage copy(DuplicateImage(roi));
  EXPECT_THAT(copy, LooksLike({"..........", "..........", "#........."}));
  EXPECT_EQ(std::pair(+copy->verticalDpi, +copy->horizontalDpi), std::pair(200, 100));

  // Putting back a work image taken with kHandleOnly must leave the page alone, or the inversion
  // below would start from other pixels. The inversion itself changes just the part of the ROI
  // that lies on the page.
  PutWorkImage(roi, GetWorkImage(roi, Access::kHandleOnly), Access::kHandleOnly);
  EXPECT_EQ(ZRM_ImageInvert(roi), 1);
  EXPECT_THAT(page, LooksLike({"###", "..#", "..#"}));
  EXPECT_TRUE(HasWhitePadding(*page));
  EXPECT_EQ(OnWorkImage(roi, Access::kRead, [](auto&) -> int { throw std::bad_alloc(); }),
            kErrNoMemory);
}

TEST_F(Registry, CopiesKeepThePixelsWhateverTheStrides) {
  // Both strides are larger than 3 by 2 pixels need, so a copy that assumed the smallest stride
  // would miss the black pixel in row 1.
  tag_IMAGEREC wide{.width = 3, .height = 2, .stride = 8, .rotatedStride = 6};
  const ScopedImage source(NewImage(&wide));
  SetBlackAt(*source, 2, 1);
  ZRM_SetImageDpi(source.Handle(), 100, 100);
  const LooksLike expected({"...", "..#"});
  EXPECT_THAT(ScopedImage(CloneImage(source.Handle())), expected);

  const auto target = BlankPicture(3, 2);
  CopyRecordBits(*target, *source);
  EXPECT_THAT(target, expected);
  const auto resized = BlankPicture(50, 50);
  EXPECT_EQ(CopyImage(resized.Handle(), source.Handle()), kOk);
  // Copying an image onto itself must not give up the pixels before they are read.
  EXPECT_EQ(CopyImage(resized.Handle(), resized.Handle()), kOk);
  EXPECT_THAT(resized, expected);

  const tag_IMAGEREC smaller = DescribeImage(2, 1);
  EXPECT_EQ(ChangeImage(resized.Handle(), &smaller), kOk);
  EXPECT_THAT(resized, LooksLike({"##"}));
}

TEST_F(Registry, OnlyTheOutermostProgressBracketIsReported) {
  const ProgressLog log;
  {
    // inner ends first, at the closing brace, and reports nothing; outer gives the -1 when it
    // starts and the -2 when it ends.
    const ProgressBracket outer(1), inner(1);
    ReportProgress(1, 17, 2);
  }
  EXPECT_EQ(log.Reports(), (std::vector<ProgressLog::Report>{{-1, 0}, {17, 2}, {-2, 0}}));
}

}  // namespace
}  // namespace Ostrem
