#pragma once

#include <tavip/platform/page/page.h>

namespace TavIpLib::Photo {

class PhotoCrop {
 public:
  // A new page with the sheet that the photo shows, squared up, or with the whole photo when it
  // shows none. Colour comes back as RGB, a bitonal page as bitonal and all else as 8-bit grey.
  // It has no resolution, because a photo's says nothing about the sheet. Throws Exception.
  static Tavrenna::TavmPagePtr run(const Tavrenna::TavmPageStruct* source);
};

}  // namespace TavIpLib::Photo
