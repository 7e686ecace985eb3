// The page streams through a strip filter. In each row the left and right borders are one run
// each, and only the rows near the top and bottom have to be looked at column by column.
#include <algorithm>

#include <tavip/analysis/overscan/border_painter.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/framework/bridge/strip_stream.h>

namespace TavIpLib {
namespace {
namespace CBlackOverscanRemovalImpl {

// Beyond the black lies a grey fringe that the bitonal copy does not show.
constexpr int kFringe = 2;
constexpr std::uint8_t kWhite = 0xFF;

// How many pixels to whiten at each position along one side.
class PaintedSide {
 public:
  // Left and top give the index of the border's last pixel, right and bottom its number of pixels.
  enum class Depths { kLastIndex, kCount };

  PaintedSide(const CBorderParam& border, Depths depths) {
    for (const int depth : border.lengths) {
      m_counts.push_back(std::max(depth + kFringe + (depths == Depths::kLastIndex), 0));
      m_largest = std::max(m_largest, m_counts.back());
    }
  }

  int At(std::size_t position) const { return position < m_counts.size() ? m_counts[position] : 0; }
  int Largest() const { return m_largest; }

 private:
  std::vector<int> m_counts;
  int m_largest = 0;
};

// Whitens the borders in each strip and hands it on to a creator.
class CFilter : public ITavmImageCreator {
 public:
  explicit CFilter(const CBorderParams& borders)
      : m_left(borders.left, PaintedSide::Depths::kLastIndex),
        m_top(borders.top, PaintedSide::Depths::kLastIndex),
        m_right(borders.right, PaintedSide::Depths::kCount),
        m_bottom(borders.bottom, PaintedSide::Depths::kCount) {}

  void BeginImage(const CTavmPageHandle& source) final {
    m_width = source.GetWidth();
    m_height = source.GetHeight();
    GetCreator().BeginImage(source);
  }
  void WriteStrip(std::span<std::uint8_t> pixels, const TavmRect& rect) final {
    FilterStrip(pixels, rect);
    GetCreator().WriteStrip(pixels, rect);
  }
  int EndImage() final { return GetCreator().EndImage(); }
  CTavmPageHandle& GetPage() final { return GetCreator().GetPage(); }

 protected:
  template <int kPixelBytes>
  void WhitenRow(std::uint8_t* row, int y) const {
    const int left = std::min(m_left.At(y), m_width);
    const int right = std::min(m_right.At(y), m_width);
    std::fill_n(row, kPixelBytes * left, kWhite);
    std::fill_n(row + kPixelBytes * (m_width - right), kPixelBytes * right, kWhite);

    const int fromBottom = m_height - 1 - y;
    if (y >= m_top.Largest() && fromBottom >= m_bottom.Largest()) return;
    for (int x = left; x < m_width - right; ++x) {
      if (y < m_top.At(x) || fromBottom < m_bottom.At(x)) {
        std::fill_n(row + kPixelBytes * x, kPixelBytes, kWhite);
      }
    }
  }

 private:
  virtual ITavmImageCreator& GetCreator() = 0;
  // The strip holds whole rows of the page.
  virtual void FilterStrip(std::span<std::uint8_t> pixels, const TavmRect& rect) const = 0;

  PaintedSide m_left;
  PaintedSide m_top;
  PaintedSide m_right;
  PaintedSide m_bottom;
  int m_width = 0;
  int m_height = 0;
};

template <typename Creator, int kPixelBytes>
class FilterInto final : public CFilter {
 public:
  using CFilter::CFilter;

 private:
  ITavmImageCreator& GetCreator() override { return m_creator; }

  void FilterStrip(std::span<std::uint8_t> pixels, const TavmRect& rect) const override {
    const std::size_t rowBytes = kPixelBytes * (rect.right - rect.left);
    for (int y = rect.top; y < rect.bottom; ++y) {
      WhitenRow<kPixelBytes>(&pixels[(y - rect.top) * rowBytes], y);
    }
  }

  Creator m_creator;
};

using CColorFilter = FilterInto<CTavmColorImageCreator, 3>;
using CGreyFilter = FilterInto<CTavmGreyImageCreator, 1>;

TavmPagePtr Stream(ITavmImageProvider&& provider, CFilter&& filter) {
  provider.Provide(filter);
  return filter.GetPage().Release();
}

}  // namespace CBlackOverscanRemovalImpl
}  // namespace

TavmPagePtr CBlackOverscanRemoval::Run(const TavmPageStruct* page, const CBorderParams& borders) {
  using namespace CBlackOverscanRemovalImpl;
  const Tavrenna::PageFormat format = GetPageFormat(page);
  if (format.BitsPerPixel() > 8 || format.IsPalette()) {
    return Stream(CTavmColorImageProvider(page), CColorFilter(borders));
  }
  return Stream(CTavmGreyImageProvider(page), CGreyFilter(borders));
}

}  // namespace TavIpLib
