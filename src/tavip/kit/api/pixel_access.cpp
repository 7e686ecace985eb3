/*
 * Passes raw reads and writes on to the core, and adapts the core's progress procedure to the
 * public callback. There is one listener and one status block for the whole kit, so a new callback
 * replaces the last.
 */
#include <tavip/kit/api/pixel_access.h>

namespace Ostrem {
namespace {

struct Listener {
  ProgressCallback callback;
  ProgressStatus* status;
  void* userData;
};

Listener g_listener;
ProgressStatus g_status;  // the user block, which the kit fills before each call

int TellListener(void* /*userBlock*/, int /*code*/, int /*step*/, ImageHandle /*image*/) {
  if (g_listener.status) *g_listener.status = g_status;
  return g_listener.callback(&g_status, g_listener.userData);
}

}  // namespace

ZrmResult ZRM_ReadBytes(ImageHandle image, int offset, int count, void* buffer) {
  return ReadImageAt(image, offset, count, buffer);
}

ZrmResult ZRM_WriteBytes(ImageHandle image, int offset, int count, const void* buffer) {
  return LoadImageAt(image, offset, count, buffer);
}

ZrmResult ZRM_SetProgressCallback(ProgressCallback callback, ProgressStatus* status,
                                  void* userData) {
  g_listener = {callback, status, userData};
  // TellListener calls the callback without a test, so it is installed only when there is one.
  InstallProgressProc(callback ? TellListener : nullptr, &g_status);
  return kOk;
}

}  // namespace Ostrem
