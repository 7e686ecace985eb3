/*
 * Checks the scaling of bitonal images against slow per-pixel models and small hand-worked
 * pictures. Reduced and Stretched compute the expected grid, and the Scaling tests compare it with
 * what the kit returns for handles, fetched rows and streamed rows. The Display tests take scaling
 * on to DIBs and bitmaps and check the raw bytes, where row order and padding matter.
 */
#include <algorithm>

#include <fmt/core.h>

#include <tavip/kit/api/scaling.h>
#include <tavip/kit/cleanup/reduce.h>

#include "support/environment.h"
#include "support/kit_pictures.h"

namespace TavIpTest {
namespace {

using namespace Ostrem;
using namespace Tavrenna;

constexpr tag_SCALE kAnyBlack{.mode = kScaleAnyBlack};
constexpr tag_SCALE kFiveGreys{
    .mode = kScaleGrey, .brightness = 128, .contrast = 128, .greyLevels = 5};

// The rules of reduction, a pixel at a time.
PixelGrid Reduced(const PixelGrid& source, int p, int q, const tag_SCALE& scale) {
  const bool samples = scale.mode == kScaleSample;
  // A block is 100 / p columns rounded up: 2 at 67 percent, 4 at 33. Neighbouring blocks may share
  // columns, since at 67 percent they start at 0, 1, 2 and 4. maxBlock limits the rows only, and 0
  // means no limit.
  const int width = samples ? 1 : (100 + p - 1) / p;
  const int height =
      samples ? 1 : std::min((100 + q - 1) / q, scale.maxBlock ? scale.maxBlock : 100);
  return PixelGrid::Where(source.Width() * p / 100, source.Height() * q / 100, [&](int i, int j) {
    int count = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) count += source.IsBlack(i * 100 / p + x, j * 100 / q + y);
    }
    if (scale.mode == kScaleAllBlack) return count == width * height;
    // The limit is rounded down and must be exceeded: 25 percent of a 2 x 2 block is 1, so 2 black
    // pixels are needed; 25 percent of a 4 x 2 block is 2, so 3 are.
    return count > width * height * scale.thresholdPercent / 100;
  });
}

// Enlargement, a pixel at a time: each source pixel becomes the block of target pixels from where
// it maps to up to where the next one does.
PixelGrid Stretched(const PixelGrid& source, int p, int q) {
  PixelGrid target(source.Width() * p / 100, source.Height() * q / 100);
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      if (!source.IsBlack(x, y)) continue;
      // Fill takes inclusive corners, hence the - 1. At 150 percent source columns 0, 1 and 2
      // become columns 0, 1 to 2, and 3. At 50 percent source row 0 gets the empty range 0 to -1,
      // so target row 0 comes from source row 1 alone.
      target.Fill(MakeRect(x * p / 100, y * q / 100, (x + 1) * p / 100 - 1, (y + 1) * q / 100 - 1));
    }
  }
  return target;
}

class Scaling : public KitTest {
 protected:
  // An error code comes back as the handle of the ScopedImage, which is where the tests of refused
  // calls look for it.
  static ScopedImage Scale(const ScopedImage& image, int p, int q, tag_SCALE scale = kAnyBlack) {
    return ScopedImage(ZRM_ScaleImageToImage(image.Handle(), p, q, &scale));
  }

  ScopedSettingsFolder m_settings;
};

TEST_F(Scaling, ReducesByTheRuleOfEachMode) {
  const struct {
    tag_SCALE scale;
    double blackShare;
  } rules[] = {{{.mode = kScaleAllBlack}, 0.95},
               {{.mode = kScaleAnyBlack}, 0.02},
               {{.mode = kScaleSample}, 0.5},
               {{.mode = kScaleThreshold, .thresholdPercent = 25}, 0.25},
               {{.mode = kScaleThreshold, .maxBlock = 2, .thresholdPercent = 50}, 0.5}};
  const std::pair<int, int> percentages[] = {{50, 50}, {99, 67}, {33, 75},
                                             {13, 10}, {2, 3},   {1, 1}};
  for (const auto& rule : rules) {
    const PixelGrid page = RandomGrid(523, 201, 7, rule.blackShare);
    const ScopedImage image = Picture(page);
    for (const auto& [p, q] : percentages) {
      SCOPED_TRACE(fmt::format("mode {} at {} x {}", rule.scale.mode, p, q));
      const ScopedImage result = Scale(image, p, q, rule.scale);
      ASSERT_THAT(result, LooksLike(Reduced(page, p, q, rule.scale)));
      EXPECT_TRUE(HasWhitePadding(*result));
      EXPECT_EQ(result->horizontalDpi, 3 * p);
      EXPECT_EQ(result->verticalDpi, 3 * q);
    }
  }
}

TEST_F(Scaling, FetchingRowsGivesThePixelsOfStreamingThem) {
  const PixelGrid page = RandomGrid(96, 40, 9, 0.1);
  EXPECT_THAT(ScopedImage(ReduceWithRows(*Picture(page), 67, 30, kAnyBlack, nullptr)),
              LooksLike(Reduced(page, 67, 30, kAnyBlack)));
}

TEST_F(Scaling, AStreamedReductionAlsoTakesPercentagesFrom100) {
  const PixelGrid page = RandomGrid(130, 21, 8);
  // Above 100 percent a block is one pixel, taken from where the target pixel falls. At 250
  // percent columns 0 to 4 read source columns 0, 0, 0, 1, 1, whereas Stretched would give 0, 0,
  // 1, 1, 1.
  for (const auto& [p, q] : {std::pair(100, 50), {250, 300}}) {
    EXPECT_THAT(ScopedImage(ReduceImageStreaming(*Picture(page), p, q, kAnyBlack, nullptr, 2)),
                LooksLike(Reduced(page, p, q, kAnyBlack)));
  }
}

TEST_F(Scaling, RowsThatNeverComeDoNotHoldUpTheOthers) {
  const ScopedImage image = Picture({"##", "##", "##", "##", "##", "##"});
  ReduceContext context = NewReduceContext(*image, 50, 50, {.mode = kScaleAllBlack}, nullptr, 2);
  // Source rows 0 and 4 open the blocks of target rows 0 and 2, and one call for each is enough to
  // settle them. Nothing arrives for target row 1, which stays white although its source is black.
  for (const int y : {0, 4}) ReduceRow(*context, y, image->Row(y));
  EXPECT_THAT(ScopedImage(EndReduce(std::move(context))), LooksLike({"#", ".", "#"}));
}

TEST_F(Scaling, TheFastSettingPicksAMethodOnce) {
  const ScopedImage image = Picture({"#.....", "......", "......", ".....#"});
  m_settings.Write("zrm.ini", "[GS]\nFAST=11\n");
  EXPECT_THAT(Scale(image, 50, 50),
              LooksLike({"#...............................", "..#............................."}));
  // The file has not changed, yet FAST no longer applies and the result has its plain 3 columns.
  // To use the setting again, a test has to write it again.
  EXPECT_THAT(Scale(image, 50, 50), LooksLike({"#..", "..#"}));
  m_settings.Write("zrm.ini", "[GS]\nFAST=13\n");
  EXPECT_EQ(Scale(image, 50, 50).Handle(), kErrBadArgument);
}

TEST_F(Scaling, StretchesWhenEitherPercentageReaches100) {
  const ScopedImage image = Picture({"#..", ".##"});
  const ScopedImage larger = Scale(image, 200, 200);
  ASSERT_THAT(larger, LooksLike({"##....", "##....", "..####", "..####"}));
  EXPECT_EQ(larger->horizontalDpi, 600);
  // A reduction by any black would merge source rows 0 and 1 into a fully black row. The stretch
  // keeps only row 1, which shows that 200 x 50 went that way.
  EXPECT_THAT(Scale(Picture({"#.", ".#", "..", ".."}), 200, 50), LooksLike({"..##", "...."}));
}

TEST_F(Scaling, AStretchPaintsEveryTargetRowAndColumnFromItsSource) {
  const PixelGrid page = RandomGrid(77, 31, 4, 0.5, 3);
  const std::pair<int, int> percentages[] = {{100, 100}, {200, 200}, {150, 101}, {101, 333},
                                             {250, 50},  {37, 250},  {100, 137}};
  for (const auto& [p, q] : percentages) {
    EXPECT_THAT(Scale(Picture(page), p, q), LooksLike(Stretched(page, p, q))) << p << " x " << q;
  }
  const auto black = [](int, int) { return true; };
  EXPECT_THAT(Scale(Picture(PixelGrid::Where(9, 5, black)), 100, 200),
              LooksLike(PixelGrid::Where(9, 10, black)));
}

TEST_F(Scaling, ASmoothStretchTapersBothWays) {
  m_settings.Write("zrm.ini", "[GS]\nSMOOTH_STRETCH=1\n");
  const ScopedImage image = Picture({"#.", ".."});
  EXPECT_THAT(Scale(image, 400, 400), LooksLike({"..#.....", ".###....", "####....", ".##.....",
                                                 "........", "........", "........", "........"}));
  EXPECT_THAT(image, LooksLike({"#.", ".."}));
}

TEST_F(Scaling, RefusesWhatGivesNoBitonalImage) {
  const ScopedImage image = BlankPicture(400, 40);
  EXPECT_EQ(Scale(image, 50, 50, kFiveGreys).Handle(), kErrBadArgument);
  // On 400 x 40 pixels, 2 percent of the height is less than one row, and 8192 percent of the
  // width is 32768, one more than a signed 16-bit number holds.
  for (const auto& [p, q] : {std::pair(0, 50), {50, 2}, {8192, 100}, {65535, 65535}, {200, 0}}) {
    EXPECT_EQ(Scale(image, p, q).Handle(), kErrBadArgument) << p << " x " << q;
  }
  EXPECT_EQ(Scale(ScopedImage(99), 50, 50).Handle(), kErrBadHandle);
}

class Display : public Scaling {
 protected:
  // What follows the header and the palette of the DIB of the page.
  std::vector<std::uint8_t> DibRows(int percent, int width, int bitCount) {
    const GlobalBlock dib(
        ZRM_ImageToScale(m_page.Handle(), percent, percent, &kFiveGreys, &m_status));
    const LockedGlobal locked(dib.Handle());
    const BITMAPINFOHEADER header = ReadDibHeader(locked.Bytes()).value();
    EXPECT_EQ(header.biWidth, width);
    EXPECT_EQ(header.biBitCount, bitCount);
    // The header takes 40 bytes and each palette entry 4. biClrUsed has to hold the real count, as
    // a 0 would leave the palette in the returned bytes.
    return {locked.Bytes().begin() + 40 + 4 * header.biClrUsed, locked.Bytes().end()};
  }

  std::vector<std::uint8_t> BitsOf(BitmapHandle handle) {
    EXPECT_EQ(m_status, 0);
    const auto bitmap = FindBitmap(handle);
    DeleteBitmap(handle);
    return bitmap ? bitmap->bits : std::vector<std::uint8_t>();
  }

  ScopedImage m_page = Picture({"###...", "##....", "....##", "....#."});
  std::uint16_t m_status = kWantUnscaledBitmap;
};

using testing::ElementsAre;

TEST_F(Display, AGreyDibHoldsLevelsBottomUp) {
  // At 50 percent a byte counts the black pixels of a 2 x 2 block: 4, 1, 0 on top and 0, 0, 3
  // below. The bottom row comes first, and a zero fills each row to 4 bytes.
  EXPECT_THAT(DibRows(50, 4, 8), ElementsAre(0, 0, 3, 0, 4, 1, 0, 0));
}

TEST_F(Display, AStretchedDibIsBitonalWithWholeRows) {
  // White is a 1 bit: 0xF7 is 11110111, the bottom row with only column 4 black, and the bits past
  // the picture's 6 columns are set too.
  EXPECT_THAT(DibRows(100, 6, 1), ElementsAre(0xF7, 0xFF, 0, 0, 0xF3, 0xFF, 0, 0,  //
                                              0x3F, 0xFF, 0, 0, 0x1F, 0xFF, 0, 0));
}

TEST_F(Display, BitmapsAreTopDown) {
  EXPECT_THAT(BitsOf(ImageToScale(m_page.Handle(), 50, 50, nullptr, &m_status)),
              ElementsAre(0x1F, 0xFF, 0x3F, 0xFF, 0xF3, 0xFF, 0xF7, 0xFF));
  EXPECT_THAT(BitsOf(ScaledMonoBitmap(*m_page, 50, kAnyBlack, nullptr, m_status)),
              ElementsAre(0x3F, 0xFF, 0xFF, 0xFF, 0xDF, 0xFF, 0xFF, 0xFF));
  // The rectangle counts in target pixels and may reach past them. Its left of 1 drops the first
  // column, leaving 1, 0 above 0, 3.
  const tag_RECT rightPart{1, 0, 9, 9};
  EXPECT_THAT(BitsOf(ScaledGreyBitmap(*m_page, 50, &rightPart, m_status, kFiveGreys)),
              ElementsAre(1, 0, 0, 0, 0, 3, 0, 0));
}

TEST_F(Display, AFailureIsTheStatus) {
  EXPECT_EQ(ZRM_ImageToScale(m_page.Handle(), 0, 50, &kFiveGreys, &m_status), 0);
  // This is -3 as an unsigned 16-bit number.
  EXPECT_EQ(m_status, 65533);
}

TEST(GreyRamp, FollowsBrightnessAndContrast) {
  const auto ramp = [](int brightness, int contrast) {
    std::vector<int> greys;
    for (const RGBQUAD& entry : NewGreyPalette(4, brightness, contrast))
      greys.push_back(entry.rgbRed);
    return greys;
  };
  EXPECT_THAT(ramp(128, 128), ElementsAre(255, 191, 127, 63));
  EXPECT_THAT(ramp(-9, 128), ElementsAre(127, 63, 0, 0));
  // Contrast 192 is 1.5 times 128, so steps of 64 become 96, as from 222 to 126 to 30, and the top
  // is held at 255.
  EXPECT_THAT(ramp(128, 192), ElementsAre(255, 222, 126, 30));
}

}  // namespace
}  // namespace TavIpTest
