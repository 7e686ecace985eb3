/*
 * Starts and stops the tables and engines that the kit's other entries rely on. KitStartup and the
 * attach hook share one sequence, to which only KitStartup adds the barcode tables; the detach
 * hook and the version request reuse the full shutdown.
 */
#include <tavip/kit/api/lifecycle.h>
#include <tavip/kit/barcode/search_slot.h>
#include <tavip/kit/cleanup/lines/line_params.h>
#include <tavip/kit/cleanup/morphology/rules.h>
#include <tavip/kit/core/bit_tables.h>
#include <tavip/kit/core/entry.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/objects.h>
#include <tavip/platform/system/settings.h>

namespace Ostrem {
namespace {

void StartImaging() {
  InitImageTables();
  InitMorphEngine();
  TraceInit(1);
  ClearObjectIterators();
  InitLineParams();
}

}  // namespace

void KitStartup() {
  StartImaging();
  InitBarCodeTables();
}

int KitShutdown() {
  // Slots hold images of their own, so they are closed while the image tables still exist.
  CloseBarCodeSlots();
  ClearObjectIterators();
  FreeBitTables();
  FreeMorphEngine();
  return FreeImageTables();
}

int KitAttachHook(void* /*module*/, int reason) {
  if (reason == kProcessAttach) StartImaging();
  return 1;
}

int KitDetachHook() {
  return KitShutdown();
}

int ZRM_GetVersion(int request) {
  if (request == kVersionAndShutdown) KitShutdown();
  return kKitVersion;
}

ZrmResult ReadActionCount() {
  Tavrenna::GetPrivateProfileInt("ACTION", "CNT", 1, "zrm.ini");
  return kOk;
}

}  // namespace Ostrem
