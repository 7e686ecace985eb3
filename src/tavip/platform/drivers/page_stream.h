// A page on its way into and out of a chain of drivers. Private to this folder; throws
// PageException.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <tavip/platform/drivers/driver.h>
#include <tavip/platform/page/raster.h>

namespace Tavrenna {

PageFormat GetFormatTags(const TavdContext& driver);
void SetFormatTags(const TavdContext& driver, PageFormat format);

// Sets the page tags of a driver. The palette is only referred to.
void AnnouncePage(const TavdContext& driver, const Raster& page);

// A new page, still without rows, as the page tags of a driver describe it.
TavmPagePtr PageFromTags(const TavdContext& driver);

// The bytes that a DRVMSG_PAGE_DATA carries.
std::span<std::uint8_t> DataBlock(TavdParam p1, TavdParam p2);

// Does nothing at the end of the chain.
void SendToSink(const TavdContext& driver, std::span<std::uint8_t> block);

// Cuts the rows of a page, which must outlive it, into blocks.
class PageSender {
 public:
  PageSender() = default;
  explicit PageSender(const TavmPageStruct* page) : m_page(ViewPage(page)) {}

  // Sends the next block to the driver's sink by way of `buffer`. False when it was the last.
  bool SendBlock(const TavdContext& driver, std::span<std::uint8_t> buffer);

 private:
  void WhitenPadding(std::span<std::uint8_t> block) const;

  Raster m_page;
  std::size_t m_position = 0;
};

}  // namespace Tavrenna
