#include <tavip/platform/imaging/tav_image.h>
#include <tavip/platform/imaging/transformer.h>
#include <tavip/platform/page/area_reader.h>
#include <tavip/platform/page/page_dib.h>

namespace Tavrenna {
namespace {

Raster ViewBitmap(const Bitmap& bitmap) {
  const int bits = bitmap.GetBitsPerPixel();
  return {.format = bits > 8 ? kBgrPage : IndexedFormat(bits, bitmap.GetPalette()),
          .width = bitmap.GetWidth(),
          .height = bitmap.GetHeight(),
          .pixels = bitmap.GetScan0(),
          .stride = bitmap.GetStride(),
          .palette = &bitmap.GetPalette(),
          .xResolution = Rational(bitmap.GetHorizontalResolution()).RationalToPackInt(),
          .yResolution = Rational(bitmap.GetVerticalResolution()).RationalToPackInt()};
}

Bitmap NewBitmap(int width, int height, PageFormat format) {
  try {
    return Bitmap(width, height, static_cast<PixelFormat>(format.BitsPerPixel()));
  } catch (const std::bad_alloc&) {
    throw PageException(kTavmErrOutOfMemory);
  }
}

}  // namespace

TavImage::TavImage() : m_page(NewEmptyPage()) {}

TavImage::TavImage(TavmPageStruct* page) : TavImage(TavmPagePtr(page)) {}

TavImage::TavImage(TavmPagePtr page) : m_page(std::move(page)) {
  if (!m_page) throw ArgumentNullException("page");
}

TavImage::TavImage(const Bitmap& bitmap) : m_page(CopyToPage(ViewBitmap(bitmap))) {}

std::unique_ptr<TavImage> TavImage::FromPixels(ColorFormat format, int width, int height,
                                               std::span<const std::uint8_t> pixels,
                                               Rational xResolution, Rational yResolution) {
  auto image = std::make_unique<TavImage>();
  image->SetTag(TagInt(kTagSamplesPerPixel, format.SamplesPerPixel));
  image->SetTag(TagInt(kTagBitsPerSample, format.BitsPerSample));
  image->SetTag(TagInt(kTagPhotometric, static_cast<int>(format.Photometric)));
  image->SetTag(TagInt(kTagImageWidth, width));
  image->SetTag(TagInt(kTagImageLength, height));
  image->SetResolution(xResolution, yResolution);
  ThrowIfFailed(TavmStorePageData(image->m_page.get(), pixels.data(), pixels.size()));
  ThrowIfFailed(TavmEndPage(image->m_page.get()));
  return image;
}

std::vector<std::uint8_t> TavImage::GetPixels(ColorFormat format) const {
  const Raster page = ViewPage(m_page.get());
  AreaReader reader(page, format.ToPageFormat());
  const std::size_t rowBytes = format.ToPageFormat().RowBytes(page.width);
  std::vector<std::uint8_t> pixels;
  ThrowIfFailed(CatchStatus([&] { pixels.resize(rowBytes * page.height); }));
  for (int y = 0; y < page.height; ++y) reader.ReadRow(0, y, page.width, &pixels[y * rowBytes]);
  return pixels;
}

Bitmap TavImage::GetBitmap() const {
  return GetBitmap(GetColorFormat());
}

Bitmap TavImage::GetBitmap(ColorFormat format) const {
  const Raster page = ViewPage(m_page.get());
  const PageFormat stored = DibFormatFor(format.ToPageFormat());
  AreaReader reader(page, stored);
  Bitmap bitmap = NewBitmap(page.width, page.height, stored);
  for (int y = 0; y < page.height; ++y) reader.ReadRow(0, y, page.width, bitmap.GetRow(y).data());
  if (stored.samplesPerPixel == 1) bitmap.SetPalette(ColorsOfValues(stored, &reader.Palette()));
  bitmap.SetResolution(static_cast<double>(GetXResolution()),
                       static_cast<double>(GetYResolution()));
  return bitmap;
}

void TavImage::Import(const Bitmap& bitmap) {
  ReplacePage(*m_page, CopyToPage(ViewBitmap(bitmap)));
}

std::unique_ptr<TavImage> TavImage::Clone() const {
  if (GetWidth() == 0 && GetHeight() == 0) return std::make_unique<TavImage>();
  return std::make_unique<TavImage>(CopyToPage(ViewPage(m_page.get())));
}

std::unique_ptr<TavImage> TavImage::Clone(
    const TavImaging::TavImageTransformer& transformer) const {
  return std::make_unique<TavImage>(transformer.Apply(m_page.get()));
}

int TavImage::GetWidth() const {
  return GetTag(kTagImageWidth);
}

int TavImage::GetHeight() const {
  return GetTag(kTagImageLength);
}

ColorFormat TavImage::GetColorFormat() const {
  return {GetTag(kTagSamplesPerPixel), GetTag(kTagBitsPerSample),
          static_cast<TavPhotometric>(GetTag(kTagPhotometric))};
}

Rational TavImage::GetXResolution() const {
  return Rational::FromPackInt(GetTag(kTagXResolution));
}

Rational TavImage::GetYResolution() const {
  return Rational::FromPackInt(GetTag(kTagYResolution));
}

void TavImage::SetResolution(Rational xResolution, Rational yResolution) {
  SetTag(TagInt(kTagXResolution, xResolution.RationalToPackInt()));
  SetTag(TagInt(kTagYResolution, yResolution.RationalToPackInt()));
}

void TavImage::SetTag(const ITag& tag) {
  if (tag.IsPointer()) throw PageException(kTavmErrUnknownTag);
  ThrowIfFailed(TavmSetTag(m_page.get(), tag.GetTagId(), static_cast<int>(tag.GetValue())));
}

std::int32_t TavImage::GetTag(int tag) const {
  std::int32_t value = 0;
  ThrowIfFailed(TavmGetTag(m_page.get(), tag, &value));
  return value;
}

TavmPageStruct* TavImage::Lock() const {
  ++m_lockCount;
  return m_page.get();
}

void TavImage::Unlock() const {
  int count = m_lockCount;
  while (count > 0 && !m_lockCount.compare_exchange_weak(count, count - 1)) {
  }
}

}  // namespace Tavrenna
