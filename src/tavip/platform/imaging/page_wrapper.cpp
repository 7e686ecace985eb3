#include <tavip/platform/imaging/page_wrapper.h>
#include <tavip/platform/page/page_operations.h>

namespace Tavrenna {

TavmPageWrapper::TavmPageWrapper() : TavmPageWrapper(NewEmptyPage()) {}

TavmPageWrapper TavmPageWrapper::Crop(const Rectangle& area, Color fill) const {
  return TavmPageWrapper(ExtractPageArea(ViewPage(m_page), area, fill));
}

TavmPageStruct* TavmPageWrapper::Detach() {
  return m_owned ? m_owned.release() : m_page;
}

}  // namespace Tavrenna
