/*
 * Checks the kit's image class from both sides: pages are piped in and out through message-driven
 * drivers, and images are cropped, measured, cut into regions and destroyed through the facade.
 * Expected pictures are text grids with '#' for black and '.' for white. Image and ROI counts
 * belong to the kit as a whole, so what one test leaves behind can upset another's count.
 */
#include <thread>
#include <vector>

#include <tavip/filters/bitonal/binary_invert.h>
#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/platform/drivers/zeda_driver.h>

#include "support/filters.h"
#include "support/kit_pictures.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using KitImage = FilterTest;
using OstremLib = OstremPageWrapper::OstremLib;

// Moves a page in blocks of the given size, so that they end anywhere in a row.
void RunPipe(ITavIpImage& source, ITavIpImage& target, std::size_t blockSize) {
  const auto from = source.LoadSourceDriver();
  const auto to = target.LoadTargetDriver();
  std::vector<std::uint8_t> block(blockSize);
  // The pipe is handed only the source's context, so the target must be linked to it first; ASSERT
  // leaves the helper at once if that fails.
  ASSERT_EQ(from->GetContext()->Send(DRVMSG_LINK, 0, ToParam(to->GetContext())), kStatusOk);
  EXPECT_EQ(TavdRunPipe(from->GetContext(), block.data(), block.size()), kStatusOk);
  from->GetContext()->sinkHandle = nullptr;  // Each driver is closed by its own owner.
}

TEST_F(KitImage, PixelsSurviveBothDriversWhereverTheBlocksEnd) {
  for (const int width : kAwkwardWidths) {
    for (const std::size_t blockSize : {1, 2, 3, 7, 4096}) {
      SCOPED_TRACE(testing::Message() << width << " wide in blocks of " << blockSize);
      const PixelGrid pixels = RandomGrid(width, 5, width);
      // Odd widths use one black-and-white format and even widths the other. The pixels are given
      // as colours, so the same grid is expected whichever bit value means black.
      TavmImage page(MakePage(
          width % 2 ? ColorFormat::BlackWhite0 : ColorFormat::BlackWhite1, width, 5,
          [&](int x, int y) { return pixels.IsBlack(x, y) ? Color::Black : Color::White; }));

      OstremImage kit;
      RunPipe(page, kit, blockSize);
      EXPECT_THAT(kit.GetOstremPageHandle(), LooksLike(pixels));
      EXPECT_TRUE(HasWhitePadding(*Ostrem::GetImageRecord(kit.GetOstremPageHandle())));

      TavmImage back;
      RunPipe(kit, back, blockSize);
      EXPECT_TRUE(SamePixels(back.GetInternalImage(), page.GetInternalImage()));
    }
  }
}

// How the driver that builds a kit image answers a page header with these tags.
TavStatus AnswerToHeader(int width, int length, TavdRational resolution = {300, 1}) {
  OstremImage kit;
  const auto target = kit.LoadTargetDriver();
  const TavdContext& context = *target->GetContext();
  context.Send(DRVMSG_SET_LONG_TAG, kTagImageWidth, width);
  context.Send(DRVMSG_SET_LONG_TAG, kTagImageLength, length);
  for (const int tag : {kTagXResolution, kTagYResolution}) {
    context.Send(DRVMSG_SET_RATIONAL_TAG, tag, ToParam(&resolution));
  }
  const TavStatus answer = context.Send(DRVMSG_PAGE_HEADER);
  // A refused header must leave no image behind. The count covers the whole kit, so it is right
  // only while no other kit image is alive.
  EXPECT_EQ(Ostrem::CountImages(), answer == kStatusOk ? 1 : 0) << "kit images after the header";
  return answer;
}

TEST_F(KitImage, APageTheKitCannotHoldIsRefusedWithTheCodeOfItsSide) {
  // 32767 is the last size accepted on either side. A negative size gets the same code as one too
  // large, and when both sides are wrong the width is reported.
  const struct {
    int width, length;
    TavStatus answer;
  } cases[] = {
      {32767, 1, kStatusOk},
      {1, 32767, kStatusOk},
      {32768, 1, ERR_WIDTH_TOO_LARGE},
      {-1, 1, ERR_WIDTH_TOO_LARGE},
      {1, 32768, ERR_LENGTH_TOO_LARGE},
      {1, -1, ERR_LENGTH_TOO_LARGE},
      {32768, 32768, ERR_WIDTH_TOO_LARGE},
  };
  for (const auto& [width, length, answer] : cases) {
    EXPECT_EQ(AnswerToHeader(width, length), answer) << width << " x " << length;
  }
  EXPECT_EQ(AnswerToHeader(8, 8, {300, 0}), ERR_BAD_ARGUMENT);
}

TEST_F(KitImage, KeepsTheTwoResolutionsApart) {
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, {"#."});
  page->SetResolution({409, 2}, 98);
  TavIpImage image(*page);
  // With a kit image as the source, ToTavImage has to take the resolutions from the kit. There
  // 409/2, which is 204.5, comes back as 204.
  image.SetSourceImage(image.GetImageForFilter<OstremImage>().Clone());
  const PagePtr back = image.ToTavImage();
  EXPECT_EQ(back->GetXResolution(), Rational(204));
  EXPECT_EQ(back->GetYResolution(), Rational(98));
}

TEST_F(KitImage, CropsAndPadsEachSide) {
  const OstremImage image(Picture({"#..#", ".##.", "#..#"}).Release());
  // The fields run left, top, right, bottom; a positive number adds white and a negative one cuts.
  // With {2, -1, -1, 1} the width is 4 + 2 - 1 = 5 and the height 3 - 1 + 1 = 3.
  const auto crop = [&](const ImageRECT& change) {
    return Ostrem::ScopedImage(OstremLib::CropImage(image.GetOstremPageHandle(), change));
  };
  EXPECT_THAT(crop({2, -1, -1, 1}), LooksLike({"...##", "..#..", "....."}));
  EXPECT_THAT(crop({-5, 0, 3, -2}), LooksLike({".."}));
  EXPECT_EQ(OstremLib::CropImage(image.GetOstremPageHandle(), ImageRECT::Empty), 0);
  // These ask for widths of 0, 32768 and 65540. The last would look like 4 if it were cut to 16
  // bits, so the sum must be checked at full size.
  for (const int left : {-4, 32764, 65536})
    EXPECT_THROW(crop({.left = left}), TavException) << left;
}

TEST_F(KitImage, MeasuresAndReplacesItsMargins) {
  const OstremImage image(Picture({"....", "....", ".#.."}).Release());
  const int handle = image.GetOstremPageHandle();
  EXPECT_EQ(OstremLib::GetImageMargins(handle), (ImageRECT{1, 2, 2, 0}));
  ImageRECT had;
  // Only the black pixel remains inside the margins, so the new size is 0 + 1 + 3 = 4 by 1 + 1 + 2
  // = 4. The old margins come back through the last argument.
  EXPECT_THAT(Ostrem::ScopedImage(OstremLib::CropImageAddMargins(handle, {0, 1, 3, 2}, had)),
              LooksLike({"....", "#...", "....", "...."}));
  EXPECT_EQ(had, (ImageRECT{1, 2, 2, 0}));
  EXPECT_THROW(OstremLib::GetImageMargins(handle + 1), TavException);
}

TEST_F(KitImage, TheFacadeNamesTheCallThatFailed) {
  OstremImage image(BlankPicture(8, 8).Release());
  EXPECT_THAT(
      [&] {
        OstremImageROI(image, {3, 3, 0, 2});
      },
      ThrowsText<TavIpLib::Exception>(
          "Function TavIpLib::OstremLibImpl::CreateSubRegion at line 134 failed."));
  OstremLib::DestroyImage(OstremLib::CreateSubRegion(image.GetOstremPageHandle(), {0, 0, 2, 2}));
  EXPECT_EQ(Ostrem::CountRois(), 0);

  image.Dispose();
  EXPECT_THAT([&] { image.GetWidth(); }, ThrowsText<TavException>("Object was disposed."));
}

// Starts from a white page, so the black pixels of the answer are exactly those the filter
// inverted.
PagePicture InvertWhitePage(int width, int height, const Rectangle& area, TavIpRegionType type) {
  BinaryInvert invert;
  invert.SetRegion(std::make_shared<TavIpRegion>(area, type));
  return PictureOf(
      *RunFilter(invert, *MakePage(ColorFormat::BlackWhite0, width, height, Color::White)).page);
}

PagePicture Inverse(PagePicture picture) {
  for (std::string& row : picture) {
    for (char& pixel : row) pixel = pixel == '#' ? '.' : '#';
  }
  return picture;
}

TEST_F(KitImage, ARegionOnThePagesLastColumnOrRowIsHonoured) {
  struct Case {
    Rectangle area;
    PagePicture inverted;  // By the region of interest; the exclude region keeps just this.
  };
  // The kit counts the right and bottom edges as inside, so {3, 2, 2, 1} inverts columns 3 to 5
  // and rows 2 to 3. On the last column or row there is no room to grow, and the area ends with
  // the page.
  const Case cases[] = {
      {{5, 0, 1, 4}, {".....#", ".....#", ".....#", ".....#"}},
      {{0, 3, 6, 1}, {"......", "......", "......", "######"}},
      {{5, 3, 1, 1}, {"......", "......", "......", ".....#"}},
      {{5, 3, 40, 40}, {"......", "......", "......", ".....#"}},
      {{3, 2, 2, 1}, {"......", "......", "...###", "...###"}},
      {{4, 1, 1, 8}, {"......", "....##", "....##", "....##"}},
  };
  for (const auto& [area, inverted] : cases) {
    SCOPED_TRACE(testing::Message()
                 << area.X << ", " << area.Y << ", " << area.Width << ", " << area.Height);
    EXPECT_EQ(InvertWhitePage(6, 4, area, TavIpRegionType::RegionOfInterest), inverted);
    EXPECT_EQ(InvertWhitePage(6, 4, area, TavIpRegionType::ExcludeRegion), Inverse(inverted));
  }
  EXPECT_EQ(InvertWhitePage(1, 1, {0, 0, 1, 1}, TavIpRegionType::ExcludeRegion), PagePicture{"."});
  // An area wholly beside the page counts as no region, so both types invert the whole page.
  for (const Rectangle& beside : {Rectangle{6, 0, 1, 4}, Rectangle{0, 4, 6, 1}}) {
    for (const TavIpRegionType type :
         {TavIpRegionType::RegionOfInterest, TavIpRegionType::ExcludeRegion}) {
      EXPECT_EQ(InvertWhitePage(6, 4, beside, type), PagePicture(4, "######"));
    }
  }
}

TEST_F(KitImage, ARegionIsCutSoThatTheKitsInclusiveEdgesStayOnThePage) {
  const OstremImage image(BlankPicture(6, 4).Release());
  // The right and bottom edges may reach column 5 and row 3 at most. For {4, 1, 1, 8} the bottom,
  // 1 + 8 = 9, becomes 3 and leaves height 2. An area that starts on the last column or row still
  // keeps a width or height of 1.
  const std::pair<Rectangle, std::optional<Rectangle>> cases[] = {
      {{3, 2, 2, 1}, Rectangle{3, 2, 2, 1}},   {{4, 1, 1, 8}, Rectangle{4, 1, 1, 2}},
      {{5, 0, 1, 4}, Rectangle{5, 0, 1, 3}},   {{2, 3, 9, 1}, Rectangle{2, 3, 3, 1}},
      {{-3, -1, 5, 2}, Rectangle{0, 0, 2, 1}}, {{6, 0, 1, 4}, std::nullopt},
      {{0, -1, 6, 1}, std::nullopt},
  };
  for (const auto& [area, cut] : cases) EXPECT_EQ(image.ValidateRegion(area), cut) << area.X;
}

// Each filter's region of interest takes a ROI slot of the kit for its run, and gives it back.
TEST_F(KitImage, AChainOfMoreRegionFiltersThanTheKitHasRoisRuns) {
  // Two inversions cancel out, so the number of filters must be odd for the area to end up black.
  constexpr int kFilters = 2 * 256 + 1;
  TavIpFilterProcessor chain;
  for (int filter = 0; filter < kFilters; ++filter) {
    const auto invert = std::make_shared<BinaryInvert>();
    invert->SetRegion(std::make_shared<TavIpRegion>(Rectangle{3, 2, 2, 1}));
    chain.GetFilterList().Add(invert);
  }
  TavIpImageResult outcome = chain.Run(*MakePage(ColorFormat::BlackWhite0, 6, 4, Color::White));
  EXPECT_EQ(PictureOf(*outcome.TakeImage()), (PagePicture{"......", "......", "...###", "...###"}));
}

TEST(KitFacade, TheKitRunsForAsLongAsItHasAUser) {
  // The second round shows that the kit starts again after its last user has gone.
  for (int start = 0; start < 2; ++start) {
    auto first = std::make_unique<OstremPageWrapper>();
    auto second = std::make_unique<OstremPageWrapper>();
    const int image = OstremLib::CreateNewImage(9, 2, 200, 100);
    first.reset();
    EXPECT_EQ(OstremLib::GetImageWidth(image), 9);
    second.reset();
    EXPECT_THROW(OstremLib::GetImageWidth(image), TavIpLib::Exception);
  }
}

// Every call into the kit takes the kit lock, so a thread that cannot take it is kept out.
TEST(KitFacade, WhileAThreadHoldsThePublicLockNoOtherEntersTheKit) {
  // The attempt needs another thread, because the holder may take the lock again. Joining first
  // makes sure the flag is written before it is returned.
  const auto anotherThreadGetsIn = [] {
    bool entered = false;
    std::thread([&] {
      entered = TavIpLib::KitLock().try_lock();
      if (entered) TavIpLib::KitLock().unlock();
    }).join();
    return entered;
  };
  const TavIpLib::KitUser kit;
  OstremPageWrapper::OstremLibLock();
  EXPECT_FALSE(anotherThreadGetsIn());
  // The holder goes on calling the kit, and a second hold is as good as the first.
  const int image = OstremLib::CreateNewImage(9, 2, 200, 100);
  OstremLib::Lock();
  // Two holds, taken through two names of the same lock, need two releases; after this one the
  // lock is still held.
  OstremPageWrapper::OstremLibUnlock();
  EXPECT_FALSE(anotherThreadGetsIn());
  OstremLib::DestroyImage(image);
  OstremLib::Unlock();
  EXPECT_TRUE(anotherThreadGetsIn());
}

}  // namespace
}  // namespace Tavrenna::TavIp
