// The box of a symbol's ink, where the corners that a reader gave cannot be the symbol's.
#pragma once

#include <tavip/platform/barcode/grey_view.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

// The upright box of the ink that lies around `box`, within `area` of the view, both of which lie
// inside it. It grows across gaps as wide as half its longer side, which the white columns of a
// PDF417's start and stop patterns need, and ends on the ink.
Rectangle InkAround(const GreyView& view, const Rectangle& area, Rectangle box);

}  // namespace Tavrenna
