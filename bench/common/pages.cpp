/*
 * Builds the shared colour page and derives the grey page from it. Each is made on first use and
 * kept for the rest of the process, so main must have set the page folder before the first call.
 */
#include "bench/common/pages.h"

#include <memory>
#include <random>
#include <stdexcept>

#include <tavip/platform/page/page_operations.h>

#include "bench/common/page_folder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace TavIpBench {

using namespace Tavrenna;
using TavIpTest::HandleOf;
using TavIpTest::PagePtr;

namespace {

constexpr TavIpTest::TextPageLayout kLetter;

PagePtr LoadResized(const std::filesystem::path& path) {
  int width = 0;
  int height = 0;
  // The decoder allocates the pixels, so its own free function is the deleter.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgb(
      stbi_load(path.c_str(), &width, &height, nullptr, STBI_rgb), stbi_image_free);
  // The throw leaves the static page in ColourPage unset, so the next call tries again.
  if (!rgb) throw std::runtime_error("cannot read " + path.string());

  const PagePtr scan = TavImage::FromPixels(ColorFormat::Rgb, width, height,
                                            {rgb.get(), kRgbPage.RowBytes(width) * height},
                                            kLetter.dpi, kLetter.dpi);
  return std::make_unique<TavImage>(
      ResizePage(ViewPage(HandleOf(*scan)), kLetter.width, kLetter.height, true));
}

PagePtr Generate() {
  const TavIpTest::GreyPixels text = TavIpTest::DrawTextPage({.paper = 235, .ink = 40});
  std::minstd_rand random;
  return TavIpTest::MakePage(ColorFormat::Rgb, text.width, text.height, [&](int x, int y) {
    // The grain runs from -6 to 6, so paper at 235 stays within 229 to 241 and ink at 40 within 34
    // to 46, clear of both ends of a byte.
    const int level = text.At(x, y) + static_cast<int>(random() % 13) - 6;
    // Less green and still less blue make the paper yellowish: level 235 becomes 235, 220, 190.
    return Color::FromRgb(level, level * 15 / 16, level * 13 / 16);
  });
}

}  // namespace

const TavImage& ColourPage() {
  static const PagePtr page = [] {
    const auto scan = FindScan("colour.jpg");
    return scan ? LoadResized(*scan) : Generate();
  }();
  return *page;
}

const TavImage& GreyPage() {
  static const TavImage page(ConvertPage(ViewPage(HandleOf(ColourPage())), kGreyPage));
  return page;
}

}  // namespace TavIpBench
