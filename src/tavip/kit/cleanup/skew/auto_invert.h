#pragma once

#include <tavip/kit/core/image_record.h>

namespace Ostrem {

// Inverts a page that is mostly black, so that its ink is black, and returns 1; else 0. The caller
// inverts it back. NoInvert in zrm.ini decides otherwise once: see transform_settings.h.
int AutoInvert(tag_IMAGEREC& page);

}  // namespace Ostrem
