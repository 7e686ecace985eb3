#include <tavip/framework/page_image.h>
#include <tavip/framework/representation.h>
#include <tavip/platform/drivers/zeda_driver.h>

namespace Tavrenna::TavIp {
namespace {

std::unique_ptr<BaseZedaDriver> Initialized(Drivers::NativeDriver native, TavdParam argument) {
  auto driver = std::make_unique<BaseZedaDriver>(std::move(native));
  driver->Initialize(argument);
  return driver;
}

}  // namespace

void Representation::ImportImage(ITavIpImage& source) {
  TavIpImage::ImportImage(source, *this);
}

std::unique_ptr<BaseZedaDriver> Representation::LoadDriver(std::string_view name,
                                                           TavdParam argument) {
  return Initialized(Drivers::NativeDriver(name), argument);
}

std::unique_ptr<BaseZedaDriver> Representation::LoadDriver(TavdDriverProc procedure,
                                                           TavdParam argument) {
  return Initialized(Drivers::NativeDriver(procedure), argument);
}

void Representation::CallAtEndOfZone(BaseZedaDriver& driver, TavdEndZoneCallback callback,
                                     void* image) {
  driver.SetTag(TagIntPtr(DRVTAG_END_ZONE_ARG, ToParam(image)));
  driver.SetTag(TagIntPtr(DRVTAG_END_ZONE_CALLBACK, ToParam(callback)));
}

}  // namespace Tavrenna::TavIp
