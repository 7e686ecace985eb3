// Making, reading and comparing pages in tests.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tavip/platform/imaging/tav_image.h>

#include "support/text_page.h"

namespace Tavrenna {

inline void PrintTo(const Color& color, std::ostream* out) {
  *out << color.ToString();
}
inline void PrintTo(const ColorFormat& format, std::ostream* out) {
  *out << format.ToString();
}
inline void PrintTo(const Rational& value, std::ostream* out) {
  *out << value.ToString();
}

}  // namespace Tavrenna

namespace TavIpTest {

using PagePtr = std::unique_ptr<Tavrenna::TavImage>;
using PagePicture = std::vector<std::string>;

constexpr Tavrenna::Color Grey(int level) {
  const auto value = static_cast<std::uint8_t>(level);
  return Tavrenna::Color::FromRgb(value, value, value);
}

// Bitonal, 4- and 8-bit grey in both polarities, 4- and 8-bit palette, RGB, BGR, RGB with a fourth
// sample, and CMYK.
const std::vector<Tavrenna::ColorFormat>& AllColorFormats();

// A page with the nearest colours to colorAt(x, y) that the format has. A palette is made of the
// colours used, which must fit.
PagePtr MakePage(Tavrenna::ColorFormat format, int width, int height,
                 const std::function<Tavrenna::Color(int x, int y)>& colorAt, int dpi = 300);
PagePtr MakePage(Tavrenna::ColorFormat format, int width, int height, Tavrenna::Color color,
                 int dpi = 300);
// '#' is black, '.' white, '+' grey 136, and 'r', 'g', 'b' the primary colours.
PagePtr MakePage(Tavrenna::ColorFormat format, const PagePicture& picture, int dpi = 300);
PagePtr MakePage(Tavrenna::ColorFormat format, const GreyPixels& pixels, int dpi = 300);
PagePtr MakeTextPage(Tavrenna::ColorFormat format, const TextPageLayout& layout = {});

// The page behind an image, for the Tavm functions; the image keeps it.
Tavrenna::TavmPageStruct* HandleOf(const Tavrenna::TavImage& page);

Tavrenna::Color PixelAt(const Tavrenna::TavImage& page, int x, int y);
GreyPixels GreyPixelsOf(const Tavrenna::TavImage& page);
// In the characters of MakePage, with '?' for any other colour.
PagePicture PictureOf(const Tavrenna::TavImage& page);
// Pixels darker than 128.
std::size_t CountDarkPixels(const Tavrenna::TavImage& page);

// Same size, and no channel of any pixel further apart than `tolerance`; formats may differ.
testing::AssertionResult SamePixels(const Tavrenna::TavImage& actual,
                                    const Tavrenna::TavImage& expected, int tolerance = 0);

// Fails the test when more or fewer pages are alive at its end than at its start.
class PageLeakCheck {
 public:
  ~PageLeakCheck() { EXPECT_EQ(Tavrenna::TavmGetLivePageCount(), m_before) << "pages left over"; }

 private:
  std::size_t m_before = Tavrenna::TavmGetLivePageCount();
};

// A fixture with that check.
class PageTest : public testing::Test {
  PageLeakCheck m_leakCheck;
};

}  // namespace TavIpTest
