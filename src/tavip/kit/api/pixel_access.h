// Raw bytes in and out, and the progress callback. The entries without a ZRM_ name are in the core
// headers included here.
#pragma once

#include <tavip/kit/core/byte_access.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Exactly `count` bytes at `offset`, as they are: see ReadImageAt and LoadImageAt.
ZrmResult ZRM_ReadBytes(ImageHandle image, int offset, int count, void* buffer);
ZrmResult ZRM_WriteBytes(ImageHandle image, int offset, int count, const void* buffer);

// Answers 0 to cancel the running operation, anything else to go on.
using ProgressCallback = int (*)(const ProgressStatus* status, void* userData);

// Installs `callback`, or with null removes it. If `status` is given it must stay valid, and gets a
// copy of each report before the call. Returns 0.
ZrmResult ZRM_SetProgressCallback(ProgressCallback callback, ProgressStatus* status,
                                  void* userData);

}  // namespace Ostrem
