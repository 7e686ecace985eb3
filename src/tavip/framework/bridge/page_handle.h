// Owners of a page and of a read context. A failing call throws PageStatusException.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <tavip/platform/drivers/buffers.h>
#include <tavip/platform/page/read_context.h>

namespace TavIpLib {

using Tavrenna::TavmContextStruct;
using Tavrenna::TavmPagePtr;
using Tavrenna::TavmPageStruct;
using Tavrenna::TavmRect;

// Releases a handle through a function when the scope ends.
template <typename Resource, auto Release>
using CResourceGuard =
    std::unique_ptr<Resource, std::integral_constant<decltype(Release), Release>>;

// Bytes from TavdAlloc.
using PixelBuffer = CResourceGuard<std::uint8_t[], &Tavrenna::TavdFree>;

// Zeroed. Throws OutOfMemoryException, also for more than the largest page can hold.
PixelBuffer AllocatePixels(std::size_t byteCount);

class CTavmReadContext {
 public:
  CTavmReadContext() = default;
  explicit CTavmReadContext(TavmContextStruct* context) : m_context(context) {}
  explicit CTavmReadContext(int kind) { Create(kind); }

  TavmContextStruct* Get() const { return m_context.get(); }
  [[nodiscard]] TavmContextStruct* Release() { return m_context.release(); }
  void Reset(TavmContextStruct* context) { m_context.reset(context); }
  void Free() { m_context.reset(); }
  void Create(int kind);

  void SetOption(int id, std::int32_t value, int index = 0, int count = 1);
  std::int32_t GetOption(int id, int index = 0) const;

 private:
  Tavrenna::TavmContextPtr m_context;
};

// Reads at full size, with neutral brightness and contrast, and black outside the page.
CTavmReadContext CreateDefaultReadContext();

class CTavmPageHandle {
 public:
  CTavmPageHandle() = default;
  explicit CTavmPageHandle(TavmPageStruct* page) : m_page(page) {}

  TavmPageStruct* Get() const { return m_page.get(); }
  [[nodiscard]] TavmPagePtr Release() { return std::move(m_page); }
  void Reset(TavmPageStruct* page) { m_page.reset(page); }
  void Free() { m_page.reset(); }

  // Each frees the present page first.
  void CreateEmpty();
  void CreateFromPixels(int samplesPerPixel, int bitsPerSample, int photometric, int width,
                        int length, std::span<const std::uint8_t> pixels);

  // The whole page as kFormatRgb24 or kFormatGrey8; any other format throws Exception.
  PixelBuffer GetPixels(int format) const;

  static std::int32_t GetTag(const TavmPageStruct* page, int tag);
  static int SetTag(TavmPageStruct* page, int tag, std::int32_t value);
  std::int32_t GetTag(int tag) const { return GetTag(Get(), tag); }
  int SetTag(int tag, std::int32_t value) { return SetTag(Get(), tag, value); }

  int GetWidth() const { return GetTag(Tavrenna::kTagImageWidth); }
  int GetHeight() const { return GetTag(Tavrenna::kTagImageLength); }
  int GetBitsPerSample() const { return GetTag(Tavrenna::kTagBitsPerSample); }
  int GetSamplesPerPixel() const { return GetTag(Tavrenna::kTagSamplesPerPixel); }
  // Packed, as the page stores them.
  std::int32_t GetXResolution() const { return GetTag(Tavrenna::kTagXResolution); }
  std::int32_t GetYResolution() const { return GetTag(Tavrenna::kTagYResolution); }

  // A new context that is attached to this page.
  CTavmReadContext CreateReadContext() const;

 private:
  TavmPagePtr m_page;
};

// Shows someone else's page as a handle, and leaves it alive.
class BorrowedPageHandle {
 public:
  explicit BorrowedPageHandle(const TavmPageStruct* page)
      : m_handle(const_cast<TavmPageStruct*>(page)) {}
  ~BorrowedPageHandle() { static_cast<void>(m_handle.Release().release()); }

  const CTavmPageHandle& operator*() const { return m_handle; }
  const CTavmPageHandle* operator->() const { return &m_handle; }

 private:
  CTavmPageHandle m_handle;
};

}  // namespace TavIpLib
