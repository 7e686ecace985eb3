#pragma once

#include <tavip/platform/page/page.h>
#include <tavip/platform/runtime/color.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

// A page of the page model, owned or borrowed. Failures are TavException.
class TavmPageWrapper {
 public:
  // Owns a new, empty page.
  TavmPageWrapper();
  // Borrows `page`.
  explicit TavmPageWrapper(TavmPageStruct* page) : m_page(page) {}

  TavmPageStruct* GetTavmPageHandle() const { return m_page; }

  // Owns a new page of the same format holding `area`, which must not be empty. What lies outside
  // this page gets the nearest colour to `fill` that the format has.
  TavmPageWrapper Crop(const Rectangle& area, Color fill) const;

  // Gives up ownership, so that the page outlives the wrapper, and returns the page.
  TavmPageStruct* Detach();

 private:
  explicit TavmPageWrapper(TavmPagePtr page) : m_page(page.get()), m_owned(std::move(page)) {}

  TavmPageStruct* m_page;
  TavmPagePtr m_owned;
};

}  // namespace Tavrenna
