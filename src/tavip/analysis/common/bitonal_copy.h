// The 1-bit pages on which the analysers look at grey and colour ones.
#pragma once

#include <tavip/framework/bridge/page_handle.h>

namespace TavIpLib {

// A copy in which 1 is black, with the page's size and resolutions; levels below the middle are
// black. Returns 0, or a failure status and no copy.
int MakeBitonalCopy(const TavmPageStruct* page, TavmPagePtr* copy);

// The same with the threshold that the keys ThresholdMode and ThresholdType of the profile section
// Quillmark ask for.
int MakePatchBitonalCopy(const TavmPageStruct* page, TavmPagePtr* copy);

// A page if it is bitonal, in either polarity, and otherwise a copy that lasts as long as this
// object. Throws PageStatusException.
class BitonalView {
 public:
  using Copier = int (*)(const TavmPageStruct* page, TavmPagePtr* copy);

  BitonalView(const TavmPageStruct* page, Copier makeCopy);

  const TavmPageStruct* Get() const { return m_copy ? m_copy.get() : m_page; }

 private:
  const TavmPageStruct* m_page;
  TavmPagePtr m_copy;
};

}  // namespace TavIpLib
