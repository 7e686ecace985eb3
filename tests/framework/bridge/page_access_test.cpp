/*
 * Exercises the layer that reads and writes page pixels through handles: cloning, cropping, raw
 * pixel exchange, conversion to two levels, and strip-wise walking and streaming. Pages are drawn,
 * passed through one of these operations and compared with the source or with an expected picture.
 * The streaming test puts a recording creator between provider and real creator, which shows how a
 * page is divided without changing the outcome.
 */
#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/framework/bridge/strip_stream.h>
#include <tavip/framework/bridge/strip_walk.h>

#include "support/filters.h"

namespace TavIpLib {
namespace {

using namespace Tavrenna;
using namespace TavIpTest;
using PageAccess = PageTest;

// Neighbouring pixels differ by 1 across and 3 down, modulo 256, so a row or column that is
// shifted or repeated is noticed.
PagePtr Gradient(ColorFormat format, int width, int height) {
  return MakePage(format, width, height, [](int x, int y) { return Grey((x + 3 * y) % 256); });
}

TEST_F(PageAccess, CropsInEveryKnownFormatAndFillsWhatLiesOutside) {
  for (const ColorFormat format :
       {ColorFormat::BlackWhite0, ColorFormat::BlackWhite1, ColorFormat::Gray8White0,
        ColorFormat::Gray8White1, ColorFormat::Palette8, ColorFormat(1, 4, TavPhotometric::White1),
        ColorFormat(1, 4, TavPhotometric::Palette), ColorFormat::Rgb, ColorFormat::Bgr}) {
    SCOPED_TRACE(format.ToString());
    const PagePtr page = MakePage(format, {"#.#", ".##"});
    const TavImage clone(ClonePage(HandleOf(*page)));
    EXPECT_EQ(clone.GetColorFormat(), format);
    EXPECT_TRUE(SamePixels(clone, *page));
    // The rectangle is left, top, right, bottom, with the last two exclusive: columns 1 to 3 of
    // rows -1 and 0. Row -1 and column 3 lie outside and take the white fill.
    EXPECT_EQ(PictureOf(TavImage(CropPage(HandleOf(*page), {1, -1, 4, 1}, 0xFFFFFF))),
              (PagePicture{"...", ".#."}));
    // With a black fill, column -1 adds the first # to the ".#" of row 1.
    EXPECT_EQ(PictureOf(TavImage(CropPage(HandleOf(*page), {-1, 1, 2, 2}, 0))), PagePicture{"#.#"});
    // Left equals right, and an empty crop is refused.
    EXPECT_THROW(CropPage(HandleOf(*page), {1, 0, 1, 2}, 0), PageStatusException);
  }
  const PagePtr cmyk = MakePage(ColorFormat(4, 8, TavPhotometric::Cmyk), {"#"});
  EXPECT_THAT([&] { ClonePage(HandleOf(*cmyk)); }, ThrowsText<Exception>("Unrecognized Format"));
}

TEST_F(PageAccess, AHandleMovesWholePagesInAndOut) {
  const std::uint8_t bgr[] = {1, 2, 3, 4, 5, 6};
  CTavmPageHandle page;
  page.CreateFromPixels(3, 8, kPhotometricBgr, 2, 1, bgr);
  const PixelBuffer rgb = page.GetPixels(kFormatRgb24);
  // The bytes were given in blue, green, red order, so each group of three comes back reversed.
  EXPECT_THAT(std::vector(rgb.get(), rgb.get() + 6), testing::ElementsAre(3, 2, 1, 6, 5, 4));

  EXPECT_THAT([&] { page.GetPixels(kFormatBitonal); },
              ThrowsText<Exception>("Unsupported color format"));
  // Two rows of two pixels need 12 bytes, and the array has 6.
  EXPECT_THAT([&] { page.CreateFromPixels(3, 8, kPhotometricRgb, 2, 2, bgr); },
              ThrowsText<Exception>("Tavrenna unknown error."));
}

TEST_F(PageAccess, ABilevelCopyFollowsTheBrightnessAndKeepsTheOrientation) {
  const PagePtr page = MakePage(ColorFormat::Gray8White1, {"#+."});
  page->SetTag(TagInt(kTagOrientation, 3));
  // The middle grey decides: brightness 70 turns it white, and 30 below turns it black.
  const TavImage light(ConvertPageToBilevel(HandleOf(*page), 70, 50, 0, 0, 0));
  EXPECT_EQ(PictureOf(light), PagePicture{"#.."});
  EXPECT_EQ(GetPageTagOrThrow(HandleOf(light), kTagOrientation), 3);
  EXPECT_EQ(PictureOf(TavImage(ConvertPageToBilevel(HandleOf(*page), 30, 50, 0, 0, 0))),
            PagePicture{"##."});
}

TEST_F(PageAccess, AStripWalkCoversEveryRowOnceHoweverWideThePage) {
  for (const auto& [width, height] : {std::pair{1, 1}, {700, 100}, {30'000, 3}}) {
    // The source is in BGR order and the walk builds an RGB page, so the comparison also covers
    // the change of channel order.
    const PagePtr page = Gradient(ColorFormat::Bgr, width, height);
    EXPECT_TRUE(SamePixels(TavImage(MapStrips(HandleOf(*page), {}, kRgbPage)), *page)) << width;
  }
  EXPECT_THROW(MapStrips(HandleOf(*MakeTruncatedPage(ColorFormat::Rgb)), {}, kRgbPage),
               PageStatusException);
}

// Notes the rows of each strip on its way to a grey page.
class RowCounter final : public ITavmImageCreator {
 public:
  void BeginImage(const CTavmPageHandle& source) override { m_inner.BeginImage(source); }
  void WriteStrip(std::span<std::uint8_t> pixels, const TavmRect& rect) override {
    // The bottom is exclusive, so the difference is the number of rows.
    rows.push_back(rect.bottom - rect.top);
    m_inner.WriteStrip(pixels, rect);
  }
  int EndImage() override { return m_inner.EndImage(); }
  CTavmPageHandle& GetPage() override { return m_inner.GetPage(); }

  std::vector<int> rows;

 private:
  CTavmGreyImageCreator m_inner;
};

TEST_F(PageAccess, AProviderStreamsBoundedStrips) {
  const PagePtr page = Gradient(ColorFormat::Gray8White0, 1000, 500);
  RowCounter counter;
  CTavmGreyImageProvider(HandleOf(*page)).Provide(counter);
  // At one byte per pixel, 131 rows take 131,000 bytes and 132 would take 132,000, which fits a
  // bound of 131,072 bytes per strip. Three full strips cover 393 rows and leave 107.
  EXPECT_THAT(counter.rows, testing::ElementsAre(131, 131, 131, 107));
  EXPECT_TRUE(SamePixels(TavImage(counter.GetPage().Release()), *page));

  CTavmColorImageCreator colour;
  // At three bytes per pixel this row takes 131,070 bytes and still fits in a strip. One more
  // pixel makes 131,073, and since a row can't be divided, the provider throws.
  const PagePtr widest = Gradient(ColorFormat::Rgb, 43'690, 1);
  const PagePtr tooWide = Gradient(ColorFormat::Rgb, 43'691, 1);
  CTavmColorImageProvider(HandleOf(*widest)).Provide(colour);
  EXPECT_TRUE(SamePixels(TavImage(colour.GetPage().Release()), *widest));
  EXPECT_THROW(CTavmColorImageProvider(HandleOf(*tooWide)).Provide(colour), PageStatusException);
}

}  // namespace
}  // namespace TavIpLib
