/*
 * Builds pages in a wanted colour format from a colour function, a picture, grey levels or drawn
 * text, and reads them back as colours, characters or grey levels. Most builders meet in the
 * MakePage that takes a colour function, which either lays out palette indexes or fills an RGB
 * page and converts it. Grey levels skip that step and are converted straight from an 8-bit grey
 * page. The readers ask for one common format or decode the stored samples, so pages in different
 * formats can be compared.
 */
#include "support/pages.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include <tavip/platform/page/page_operations.h>
#include <tavip/platform/page/pixel_codec.h>

namespace TavIpTest {

using namespace Tavrenna;

namespace {

struct Symbol {
  char character;
  Color color;
};

// Read in both directions, by ColorOf and CharacterOf, so a picture survives the trip to a page
// and back when the format holds its colours exactly. '?' must stay out of the table, as
// CharacterOf returns it for colours not found here.
constexpr std::array<Symbol, 6> kSymbols{{{'#', Color::Black},
                                          {'.', Color::White},
                                          {'+', Grey(136)},
                                          {'r', Color::FromRgb(255, 0, 0)},
                                          {'g', Color::FromRgb(0, 255, 0)},
                                          {'b', Color::FromRgb(0, 0, 255)}}};

Color ColorOf(char character) {
  for (const Symbol& symbol : kSymbols) {
    if (symbol.character == character) return symbol.color;
  }
  throw std::invalid_argument("unknown character in a picture");
}

char CharacterOf(Color color) {
  for (const Symbol& symbol : kSymbols) {
    if (symbol.color == color) return symbol.character;
  }
  return '?';
}

PagePtr Converted(const TavImage& page, ColorFormat format) {
  return std::make_unique<TavImage>(ConvertPage(ViewPage(HandleOf(page)), format.ToPageFormat()));
}

// Indexes are handed out in order of first use, row by row: a page that starts white, black, white
// stores 0, 1, 0, with white as entry 0.
PagePtr MakePalettePage(ColorFormat format, int width, int height,
                        const std::function<Color(int, int)>& colorAt, int dpi) {
  const std::size_t rowBytes = format.ToPageFormat().RowBytes(width);
  std::vector<std::uint8_t> indexes(rowBytes * height);
  TavmColorMap palette;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color color = colorAt(x, y);
      const std::size_t index = std::find(palette.begin(), palette.end(), color) - palette.begin();
      // Testing the index before the palette grows keeps it within its sample: with 4 bits, index
      // 15 passes, while 16 >> 4 is 1, so a seventeenth colour throws.
      if (index >> format.BitsPerSample) throw std::invalid_argument("too many colours");
      if (index == palette.size()) palette.push_back(color);
      PutSample(&indexes[y * rowBytes], x, format.BitsPerSample, index);
    }
  }
  PagePtr page = TavImage::FromPixels(format, width, height, indexes, dpi, dpi);
  ThrowIfFailed(TavmSetColorMap(HandleOf(*page), palette));
  return page;
}

}  // namespace

const std::vector<ColorFormat>& AllColorFormats() {
  static const std::vector<ColorFormat> formats{ColorFormat::BlackWhite0,
                                                ColorFormat::BlackWhite1,
                                                {1, 4, TavPhotometric::White0},
                                                {1, 4, TavPhotometric::White1},
                                                ColorFormat::Gray8White0,
                                                ColorFormat::Gray8White1,
                                                {1, 4, TavPhotometric::Palette},
                                                ColorFormat::Palette8,
                                                ColorFormat::Rgb,
                                                ColorFormat::Bgr,
                                                {4, 8, TavPhotometric::Rgb},
                                                {4, 8, TavPhotometric::Cmyk}};
  return formats;
}

PagePtr MakePage(ColorFormat format, int width, int height,
                 const std::function<Color(int, int)>& colorAt, int dpi) {
  if (format.Photometric == TavPhotometric::Palette) {
    return MakePalettePage(format, width, height, colorAt, dpi);
  }
  // Samples are written in one unbroken run, so this relies on RGB rows that have no padding.
  std::vector<std::uint8_t> rgb(kRgbPage.RowBytes(width) * height);
  std::uint8_t* sample = rgb.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color color = colorAt(x, y);
      *sample++ = color.R;
      *sample++ = color.G;
      *sample++ = color.B;
    }
  }
  return Converted(*TavImage::FromPixels(ColorFormat::Rgb, width, height, rgb, dpi, dpi), format);
}

PagePtr MakePage(ColorFormat format, int width, int height, Color color, int dpi) {
  const auto colorAt = [&](int, int) { return color; };
  return MakePage(format, width, height, colorAt, dpi);
}

// The first row sets the width. at() throws for an empty picture and for a row shorter than the
// first; characters beyond that width are ignored.
PagePtr MakePage(ColorFormat format, const PagePicture& picture, int dpi) {
  const auto colorAt = [&](int x, int y) { return ColorOf(picture[y].at(x)); };
  return MakePage(format, static_cast<int>(picture.at(0).size()), static_cast<int>(picture.size()),
                  colorAt, dpi);
}

// Gray8White1 matches GreyPixels, where 0 is black, so the levels go in unchanged.
PagePtr MakePage(ColorFormat format, const GreyPixels& pixels, int dpi) {
  return Converted(*TavImage::FromPixels(ColorFormat::Gray8White1, pixels.width, pixels.height,
                                         pixels.levels, dpi, dpi),
                   format);
}

PagePtr MakeTextPage(ColorFormat format, const TextPageLayout& layout) {
  return MakePage(format, DrawTextPage(layout), layout.dpi);
}

// The lock is released before returning, so callers have nothing to unlock, but they must keep
// `page` alive while they use the handle.
TavmPageStruct* HandleOf(const TavImage& page) {
  TavmPageStruct* const handle = page.Lock();
  page.Unlock();
  return handle;
}

Color PixelAt(const TavImage& page, int x, int y) {
  const Raster raster = ViewPage(HandleOf(page));
  if (x < 0 || x >= raster.width || y < 0 || y >= raster.height) {
    throw std::out_of_range("pixel outside the page");
  }
  const PageFormat format = raster.format;
  // RowBytes(x) serves as the size of the x pixels to the left, and so as the offset of this one:
  // 6 for x = 2 with three 8-bit samples.
  if (format.samplesPerPixel > 1) return DecodePixel(format, raster.Row(y) + format.RowBytes(x));
  // A lone sample may be smaller than a byte. Its value picks from the format's table of colours,
  // which covers both grey polarities and palettes.
  return ColorsOfValues(format, raster.palette)[GetSample(raster.Row(y), x, format.bitsPerSample)];
}

GreyPixels GreyPixelsOf(const TavImage& page) {
  return {page.GetWidth(), page.GetHeight(), page.GetPixels(ColorFormat::Gray8White1)};
}

PagePicture PictureOf(const TavImage& page) {
  const Bitmap bitmap = page.GetBitmap(ColorFormat::Rgb);
  PagePicture picture(page.GetHeight());
  for (int y = 0; y < page.GetHeight(); ++y) {
    for (int x = 0; x < page.GetWidth(); ++x) picture[y] += CharacterOf(bitmap.GetPixel(x, y));
  }
  return picture;
}

std::size_t CountDarkPixels(const TavImage& page) {
  const std::vector<std::uint8_t> levels = GreyPixelsOf(page).levels;
  return std::count_if(levels.begin(), levels.end(), [](int level) { return level < 128; });
}

testing::AssertionResult SamePixels(const TavImage& actual, const TavImage& expected,
                                    int tolerance) {
  const int width = expected.GetWidth();
  // Equal sizes also give the two RGB buffers equal lengths, which std::mismatch needs, as it is
  // given no end for the second.
  if (actual.GetWidth() != width || actual.GetHeight() != expected.GetHeight()) {
    return testing::AssertionFailure()
           << "the page is " << actual.GetWidth() << " x " << actual.GetHeight() << ", not "
           << width << " x " << expected.GetHeight();
  }
  const std::vector<std::uint8_t> got = actual.GetPixels(ColorFormat::Rgb);
  const std::vector<std::uint8_t> wanted = expected.GetPixels(ColorFormat::Rgb);
  const auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  const auto differing = std::mismatch(got.begin(), got.end(), wanted.begin(), near).first;
  if (differing == got.end()) return testing::AssertionSuccess();

  // Three bytes make a pixel: at width 10, a first difference at byte 77 is in pixel 25, so x is 5
  // and y is 2.
  const auto pixel = (differing - got.begin()) / 3;
  const int x = static_cast<int>(pixel % width);
  const int y = static_cast<int>(pixel / width);
  return testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << PixelAt(actual, x, y).ToString() << ", not "
         << PixelAt(expected, x, y).ToString();
}

}  // namespace TavIpTest
