// The road of a page through one of the page model's bitmap operations (platform/page/dwe.h):
// from the page to a bitmap, and from the packed DIB that comes back to a new page. Internal.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <tavip/framework/tavm_image.h>
#include <tavip/platform/page/dwe.h>

namespace Tavrenna::TavIp {

using BitmapOperation = std::function<TavStatus(const Bitmap& bitmap, GlobalHandle* result)>;

// The operation's result as a page with the resolution of `image`. A failure status is traced as
// "Error in <name>: <status>" and gives null. A lack of memory, and whatever is thrown on the way,
// becomes a TavException with a text of that form.
std::unique_ptr<TavmImage> ApplyBitmapOperation(const TavmImage& image, std::string_view name,
                                                const BitmapOperation& operation);

}  // namespace Tavrenna::TavIp
