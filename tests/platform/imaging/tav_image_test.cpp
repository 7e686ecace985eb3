/*
 * Checks how pages pass to and from bitmaps, how they are locked and cropped, and how resolutions
 * are held as fractions. Pages are drawn from small character pictures and read back the same way,
 * mostly for every colour format in turn. The Rationals tests need no page and cover the
 * conversion from doubles and the packing into one 32-bit integer.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>

#include <tavip/platform/imaging/page_wrapper.h>

#include "support/pages.h"

namespace TavIpTest {
namespace {

using namespace Tavrenna;
using testing::ElementsAre;
using Images = PageTest;

TEST_F(Images, BitmapsKeepPictureResolutionAndGreyPolarity) {
  for (const ColorFormat format : AllColorFormats()) {
    SCOPED_TRACE(format.ToString());
    const PagePtr page = MakePage(format, {"#.r+g", "..b##"});
    page->SetResolution({2401, 8}, 0);
    TavImage copy;
    // Taken before the import, so that the last check shows the page being filled in place and not
    // replaced.
    const TavmPageStruct* const handle = HandleOf(copy);
    copy.Import(page->GetBitmap());
    EXPECT_TRUE(SamePixels(copy, *page));
    EXPECT_EQ(copy.GetColorFormat(), format.SamplesPerPixel == 1 ? format : ColorFormat::Bgr);
    EXPECT_EQ(copy.GetXResolution(), Rational(2401, 8));
    EXPECT_EQ(copy.GetYResolution(), Rational(0));
    EXPECT_EQ(HandleOf(copy), handle);
  }
}

TEST_F(Images, APaletteBitmapKeepsGreysExactlyAndColoursNearly) {
  const PagePtr grey =
      MakePage(ColorFormat::Gray8White0, 256, 1, [](int x, int) { return Grey(x); });
  EXPECT_TRUE(SamePixels(TavImage(grey->GetBitmap(ColorFormat::Palette8)), *grey));
  const auto colorAt = [](int x, int y) { return Color::FromRgb(x * 8, y * 8, 255 - x * 8); };
  // These are 32 * 32 = 1024 different colours for at most 256 palette entries, hence the
  // tolerance of 26.
  const PagePtr colour = MakePage(ColorFormat::Rgb, 32, 32, colorAt);
  EXPECT_TRUE(SamePixels(TavImage(colour->GetBitmap(ColorFormat::Palette8)), *colour, 26));
}

TEST_F(Images, EmptyAndIncompletePagesHaveNoPixels) {
  EXPECT_THROW(TavImage().GetBitmap(), TavException);
  EXPECT_EQ(TavImage().Clone()->GetWidth(), 0);
  // Two RGB pixels need six bytes.
  const std::vector<std::uint8_t> tooFew(5);
  EXPECT_THROW(TavImage::FromPixels(ColorFormat::Rgb, 2, 1, tooFew, 300, 300), TavException);
  EXPECT_THROW(Bitmap(1 << 30, 1 << 30, PixelFormat::Format24bppRgb), ArgumentException);
}

TEST_F(Images, ANewBitmapAndAPageMadeOfItHaveNoResolution) {
  const std::uint8_t row[4] = {};
  for (const Bitmap& bitmap : {Bitmap(3, 2, PixelFormat::Format24bppRgb),
                               Bitmap(1, 1, 4, PixelFormat::Format24bppRgb, row)}) {
    EXPECT_EQ(std::pair(bitmap.GetHorizontalResolution(), bitmap.GetVerticalResolution()),
              std::pair(0.0, 0.0));
    const TavImage page(bitmap);
    EXPECT_EQ(std::pair(page.GetXResolution(), page.GetYResolution()),
              std::pair(Rational(0), Rational(0)));
  }
}

TEST_F(Images, LocksNest) {
  const TavImage image;
  // Unlocking an unlocked page must not count below zero: from -1, two locks and one unlock would
  // end at 0, and the page would seem unlocked.
  image.Unlock();
  image.Lock();
  image.Lock();
  image.Unlock();
  EXPECT_TRUE(image.IsLocked());
  image.Unlock();
  EXPECT_FALSE(image.IsLocked());
}

TEST_F(Images, CropKeepsTheFormatAndFillsWhatIsOutside) {
  for (const ColorFormat format : AllColorFormats()) {
    SCOPED_TRACE(format.ToString());
    const PagePtr page = MakePage(format, {"............", "#.##..#.####"}, 150);
    const TavmPageWrapper borrowed(HandleOf(*page));
    // The area starts 3 pixels left of the page and is 17 wide: 3 filled, 12 from the page, 2
    // filled. Its second row lies below the page and is filled entirely.
    const TavImage wider(borrowed.Crop({-3, 1, 17, 2}, Color::White).Detach());
    EXPECT_THAT(PictureOf(wider), ElementsAre("...#.##..#.####..", "................."));
    EXPECT_EQ(wider.GetColorFormat(), format);
    EXPECT_EQ(wider.GetXResolution(), Rational(150));
    EXPECT_THAT(PictureOf(TavImage(borrowed.Crop({1, 1, 12, 1}, Color::Black).Detach())),
                ElementsAre(".##..#.#####"));
    EXPECT_THROW(borrowed.Crop({0, 0, 0, 1}, Color::White), TavException);
  }
}

TEST(Rationals, FromDoubleFindsTheFractionThatWasMeant) {
  EXPECT_EQ(Rational(300.0 / 204).ToString(), "25/17");
  EXPECT_EQ(Rational(-0.1).ToString(), "-1/10");
  // Values too large for 32 bits stop at the greatest integer, tiny ones become 0, and NaN is
  // marked by a zero denominator.
  EXPECT_EQ(Rational(1e300).ToString(), "2147483647");
  EXPECT_EQ(Rational(1e-300).ToString(), "0");
  EXPECT_EQ(Rational(std::nan("")).Denominator, 0);
  EXPECT_NEAR(static_cast<double>(Rational(std::sqrt(2.0))), std::sqrt(2.0), 1e-15);
}

TEST(Rationals, PackingReducesAndStaysPositive) {
  EXPECT_EQ(Rational(2401, 8).RationalToPackInt(), 8 << 16 | 2401);
  EXPECT_EQ(Rational(3'000'000, 10'000).RationalToPackInt(), 1 << 16 | 300);
  // Each half has 16 bits, so a whole number beyond that stops at 65535.
  EXPECT_EQ(Rational(70'000).RationalToPackInt(), 1 << 16 | 65535);
  EXPECT_EQ(Rational(300, 0).RationalToPackInt(), 0);
  // Both numbers would fit 16 bits, but a denominator above 32767 would reach the sign bit.
  EXPECT_GT(Rational(40'000, 40'001).RationalToPackInt(), 0);
  // Exactly this is 1499997/5000, whose numerator does not fit, so a near fraction is packed.
  const Rational repacked = Rational::FromPackInt(Rational(299.9994).RationalToPackInt());
  EXPECT_NEAR(static_cast<double>(repacked), 299.9994, 0.001);
}

}  // namespace
}  // namespace TavIpTest
