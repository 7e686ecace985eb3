// The kernel is separable and nothing is rounded before the final division, so each output row
// is one pass down five source rows into 16-bit sums and one pass along those sums.
#include <algorithm>
#include <vector>

#include <tavip/photo/blur.h>
#include <tavip/photo/pixel_access.h>
#include <tavip/platform/runtime/hot_loop.h>

namespace TavIpLib::Photo {
namespace {

constexpr int kRadius = 2;

constexpr unsigned Weigh(unsigned a, unsigned b, unsigned centre, unsigned d, unsigned e) {
  return 10 * (a + e) + 40 * (b + d) + 64 * centre;
}

constexpr unsigned kTapSum = Weigh(1, 1, 1, 1, 1);

// `padded` is scratch for the row's sums and kRadius more at either end.
TAVIP_HOT_LOOP void BlurRow(RowWindow<kRadius> rows, int width, std::uint16_t* __restrict padded,
                            std::uint8_t* __restrict out) {
  std::uint16_t* sums = padded + kRadius;
  for (int x = 0; x < width; ++x) {
    sums[x] = Weigh(rows[0][x], rows[1][x], rows[2][x], rows[3][x], rows[4][x]);
  }
  std::fill_n(padded, kRadius, sums[0]);
  std::fill_n(sums + width, kRadius, sums[width - 1]);
  for (int x = 0; x < width; ++x) {
    const unsigned sum = Weigh(sums[x - 2], sums[x - 1], sums[x], sums[x + 1], sums[x + 2]);
    out[x] = sum / (kTapSum * kTapSum);
  }
}

}  // namespace

void Blur5x5(RawImage& image) {
  if (image.IsColour()) return;

  std::vector<std::uint16_t> sums(image.Width() + 2 * kRadius);
  RewriteRows<kRadius>(image, [&](int y, RowWindow<kRadius> rows) {
    BlurRow(rows, image.Width(), sums.data(), image.Row(y));
  });
  image.SetBilevel(false);
}

}  // namespace TavIpLib::Photo
