// Streaming a grey or colour page: a provider reads it strip by strip and pushes the strips into a
// creator, which builds the result. A strip filter is a creator that forwards to another one.
// Failures throw PageStatusException.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <tavip/framework/bridge/page_handle.h>

namespace TavIpLib {

class ITavmImageCreator {
 public:
  virtual ~ITavmImageCreator() = default;

  // Starts a page that is shaped like `source`.
  virtual void BeginImage(const CTavmPageHandle& source) = 0;
  // The packed rows of `rect`, which the creator may change. Strips come from top to bottom.
  virtual void WriteStrip(std::span<std::uint8_t> pixels, const TavmRect& rect) = 0;
  virtual int EndImage() = 0;
  // The page being built. It dies with the creator unless it is released from the handle.
  virtual CTavmPageHandle& GetPage() = 0;
};

class CTavmImageCreator : public ITavmImageCreator {
 public:
  void BeginImage(const CTavmPageHandle& source) override { m_page = CreatePage(source); }
  void WriteStrip(std::span<std::uint8_t> pixels, const TavmRect& rect) override;
  int EndImage() override;
  CTavmPageHandle& GetPage() override { return m_page; }

 private:
  virtual CTavmPageHandle CreatePage(const CTavmPageHandle& source) = 0;

  CTavmPageHandle m_page;
};

// Builds a 24-bit RGB page.
class CTavmColorImageCreator final : public CTavmImageCreator {
  CTavmPageHandle CreatePage(const CTavmPageHandle& source) override;
};

// Builds an 8-bit page in which 0 is black.
class CTavmGreyImageCreator final : public CTavmImageCreator {
  CTavmPageHandle CreatePage(const CTavmPageHandle& source) override;
};

class ITavmImageProvider {
 public:
  virtual ~ITavmImageProvider() = default;

  // Pushes the whole page into the creator and returns the status of its EndImage.
  virtual int Provide(ITavmImageCreator& creator) = 0;
};

class CTavmImageProvider : public ITavmImageProvider {
 public:
  // No strip is larger; a page with longer rows is refused with ERR_WIDTH_TOO_LARGE.
  static constexpr std::size_t kMaxStripBytes = 0x20000;

  // The page stays the caller's.
  explicit CTavmImageProvider(const TavmPageStruct* source) : m_source(source) {}

  int Provide(ITavmImageCreator& creator) override;
  virtual std::size_t GetBytesPerPixel() const = 0;
  virtual int GetPixelFormat() const = 0;

 private:
  BorrowedPageHandle m_source;
};

class CTavmColorImageProvider final : public CTavmImageProvider {
 public:
  using CTavmImageProvider::CTavmImageProvider;

  std::size_t GetBytesPerPixel() const override { return 3; }
  int GetPixelFormat() const override { return Tavrenna::kFormatRgb24; }
};

class CTavmGreyImageProvider final : public CTavmImageProvider {
 public:
  using CTavmImageProvider::CTavmImageProvider;

  std::size_t GetBytesPerPixel() const override { return 1; }
  int GetPixelFormat() const override { return Tavrenna::kFormatGrey8; }
};

}  // namespace TavIpLib
