// The page as applications hold it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <tavip/platform/drivers/tags.h>
#include <tavip/platform/imaging/color_format.h>
#include <tavip/platform/imaging/rational.h>
#include <tavip/platform/page/page.h>
#include <tavip/platform/runtime/bitmap.h>

namespace Tavrenna {

namespace TavImaging {
class TavImageTransformer;
}

// Owns one page of the page model. Its const members may be called from several threads at once.
// Failures are TavException; asking for the pixels of an empty or incomplete page is one.
class TavImage {
 public:
  // An empty page.
  TavImage();
  // Both take the page over. A null page throws ArgumentNullException.
  explicit TavImage(TavmPageStruct* page);
  explicit TavImage(TavmPagePtr page);
  explicit TavImage(const Bitmap& bitmap);
  TavImage(const TavImage&) = delete;
  TavImage& operator=(const TavImage&) = delete;

  // A page with a copy of `pixels`: rows top-down, each starting on a byte, without padding.
  static std::unique_ptr<TavImage> FromPixels(ColorFormat format, int width, int height,
                                              std::span<const std::uint8_t> pixels,
                                              Rational xResolution, Rational yResolution);
  // The pixels in that same layout, converted to `format`.
  std::vector<std::uint8_t> GetPixels(ColorFormat format) const;

  // A copy in the nearest pixel format, with the resolution. Grey and bitonal values stay as they
  // are and the palette says what they mean.
  Bitmap GetBitmap() const;
  Bitmap GetBitmap(ColorFormat format) const;
  // Replaces pixels and resolution. A 24-bit bitmap gives a Bgr page, a palette that runs evenly
  // between black and white a grey or bitonal one, and any other palette a palette page.
  void Import(const Bitmap& bitmap);

  std::unique_ptr<TavImage> Clone() const;
  std::unique_ptr<TavImage> Clone(const TavImaging::TavImageTransformer& transformer) const;

  int GetWidth() const;
  int GetHeight() const;
  ColorFormat GetColorFormat() const;
  // In dots per inch; 0 when the page has none (see ResolutionOrDefault).
  Rational GetXResolution() const;
  Rational GetYResolution() const;
  void SetResolution(Rational xResolution, Rational yResolution);

  // One of the tags of page/page.h; resolutions are packed.
  void SetTag(const ITag& tag);

  // Lends the page, whose address is the same for as long as this object lives. Locks nest. They
  // record that the page is in use and keep nobody out. An Unlock too many does nothing.
  TavmPageStruct* Lock() const;
  void Unlock() const;
  bool IsLocked() const { return m_lockCount > 0; }

 private:
  std::int32_t GetTag(int tag) const;

  TavmPagePtr m_page;
  mutable std::atomic<int> m_lockCount = 0;
};

}  // namespace Tavrenna
