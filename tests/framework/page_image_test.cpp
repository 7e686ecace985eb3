/*
 * Checks how a page is converted, cached, lent and given away by the image classes. A TavIpImage
 * wraps a page, converts it on request and can turn its current source back into a page. Page
 * locks and the count of global memory blocks show whether the images have let go of what they
 * used.
 */
#include <tavip/framework/bitmap_operation.h>
#include <tavip/framework/dib_image.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/tavm_image.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using PageImage = PageTest;

// Nine columns overrun a byte at one bit a pixel, so the last column of a black-and-white row
// lands in a second byte.
const PagePicture kPicture{"#..#.#..#", ".##......", "#.......#"};

TEST_F(PageImage, ConvertsOnceForEachFormatAndNeverCopiesTheSource) {
  const PagePtr page = MakePage(ColorFormat::Rgb, kPicture);
  TavIpImage image(*page);
  EXPECT_EQ(&image.GetImageForFilter<TavmImage>(), &image.GetSourceImage());

  TavmImage& grey = image.GetImageForFilter<TavmImage>(ColorFormat::Gray8White0);
  // Another format is requested in between, so the next line shows that the grey image was kept
  // and not merely the latest conversion.
  EXPECT_NE(&image.GetImageForFilter<TavmImage>(ColorFormat::Bgr), &grey);
  EXPECT_EQ(&image.GetImageForFilter<TavmImage>(ColorFormat::Gray8White0), &grey);

  // An image that the TavIpImage does not hold cannot be detached; one that it does hold outlives
  // Dispose.
  EXPECT_EQ(image.DetachImage(TavmImage()), nullptr);
  const auto detached = image.DetachImage(grey);
  image.Dispose();
  EXPECT_EQ(PictureOf(*detached->ToTavImage()), kPicture);
  EXPECT_FALSE(page->IsLocked());
}

TEST_F(PageImage, ThePictureSurvivesEveryConversionAndADib) {
  for (const ColorFormat from : AllColorFormats()) {
    for (const ColorFormat to : {ColorFormat::BlackWhite0, ColorFormat::BlackWhite1,
                                 ColorFormat::Gray8White1, ColorFormat::Rgb, ColorFormat::Bgr}) {
      SCOPED_TRACE(from.ToString() + " to " + to.ToString());
      const PagePtr page = MakePage(from, kPicture, 200);
      TavIpImage image(*page);
      const TavmImage& converted = image.GetImageForFilter<TavmImage>(to);
      EXPECT_EQ(converted.GetColorFormat(), to);
      EXPECT_EQ(PictureOf(converted.GetInternalImage()), kPicture);

      // With the DIB as the source, ToTavImage has to rebuild the page from it, which tests the
      // way back as well.
      image.SetSourceImage(image.GetImageForFilter<DibImage>(to).Clone());
      const PagePtr back = image.ToTavImage();
      EXPECT_EQ(PictureOf(*back), kPicture);
      EXPECT_EQ(back->GetXResolution(), Rational(200));
    }
  }
  EXPECT_EQ(GlobalBlockCount(), 0);
}

TEST_F(PageImage, ADibCountsColourAsOneSample) {
  const PagePtr page = MakePage(ColorFormat::Rgb, {"rgb"}, 96);
  TavIpImage image(*page);
  DibImage& dib = image.GetImageForFilter<DibImage>();
  EXPECT_EQ(dib.GetColorFormat(), ColorFormat(1, 24, TavPhotometric::White1));
  EXPECT_EQ(dib.GetYResolution(), Rational(96));
  // A DIB does not turn itself into a page; that conversion goes through TavIpImage, as in the
  // test above.
  EXPECT_THROW(dib.ToTavImage(), NotSupportedException);
  dib.Dispose();
  EXPECT_THAT([&] { dib.GetWidth(); }, ThrowsText<TavException>("Object was disposed."));
}

TEST_F(PageImage, AnOwnedPageIsGivenAwayOnceAndABorrowedOneIsCloned) {
  TavmImage owner(MakePage(ColorFormat::Rgb, kPicture));
  const PagePtr page = owner.ToTavImage();
  EXPECT_EQ(owner.ToTavImage(), nullptr);

  TavmImage borrower(*page);
  EXPECT_TRUE(page->IsLocked());
  // The borrower does not own the page, so it hands out a clone with a handle of its own.
  EXPECT_NE(HandleOf(*borrower.ToTavImage()), HandleOf(*page));

  TavIpImageWrapper wrapper(borrower);
  EXPECT_EQ(wrapper.GetWidth(), 9);
  // Disposing of the wrapper leaves the wrapped image alone; the lock goes only with the borrower.
  wrapper.Dispose();
  EXPECT_TRUE(page->IsLocked());
  borrower.Dispose();
  EXPECT_FALSE(page->IsLocked());
  EXPECT_THAT([&] { borrower.GetWidth(); }, ThrowsText<TavException>("Object was disposed."));
}

TEST_F(PageImage, CutsAndScalesAPage) {
  const TavmImage image(MakePage(ColorFormat::Rgb, {"rg", "b#"}));
  // The region starts one row above the page and ends one column to its right, so only 'g' is
  // inside and the rest is filled with white.
  EXPECT_EQ(PictureOf(image.GetImageRegion({1, -1, 2, 2}, Color::White)->GetInternalImage()),
            (PagePicture{"..", "g."}));
  const auto scaled = TavmLib::ScaleImage(image, 2.5, 0.5);
  EXPECT_EQ(scaled->GetWidth(), 5);
  EXPECT_EQ(scaled->GetHeight(), 1);
}

// An operation that fails, or succeeds without a result, is handed an empty slot for its result
// and leaves every block of global memory to its owner.
TEST_F(PageImage, ABitmapOperationWithoutAResultFreesNobodyElsesMemory) {
  const GlobalBlock others[] = {GlobalBlock(GlobalAlloc(8)), GlobalBlock(GlobalAlloc(8))};
  const std::size_t blocks = GlobalBlockCount();
  const TavmImage page(MakePage(ColorFormat::Rgb, kPicture));
  for (const TavStatus status : {kTavmErrBadSize, 0}) {
    // Starting from -1 proves both that the operation was called and that its slot was set to 0
    // beforehand.
    GlobalHandle given = -1;
    const auto operation = [&](const Bitmap&, GlobalHandle* result) {
      given = *result;
      return status;
    };
    EXPECT_EQ(ApplyBitmapOperation(page, "Test", operation), nullptr) << status;
    EXPECT_EQ(given, 0) << status;
  }
  EXPECT_EQ(GlobalBlockCount(), blocks);
  for (const GlobalBlock& block : others) EXPECT_EQ(GlobalSize(block.Handle()), 8u);
}

}  // namespace
}  // namespace Tavrenna::TavIp
