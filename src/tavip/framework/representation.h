#pragma once

#include <memory>
#include <string_view>

#include <tavip/framework/image.h>
#include <tavip/platform/drivers/driver.h>

namespace Tavrenna::TavIp {

// What the library's three representations have beyond an image of the application's own.
class Representation : public ITavIpImage {
 public:
  virtual ImageType GetImageType() const = 0;
  virtual std::string_view GetClassName() const = 0;
  virtual void TraceInformation() const = 0;

  // Replaces the page by a copy of `source` in its own colour format.
  void ImportImage(ITavIpImage& source);

 protected:
  // A driver, named or given by its procedure, that has been initialised with `argument`.
  static std::unique_ptr<BaseZedaDriver> LoadDriver(std::string_view name, TavdParam argument = 0);
  static std::unique_ptr<BaseZedaDriver> LoadDriver(TavdDriverProc procedure,
                                                    TavdParam argument = 0);

  // Has `driver` call back, with `image` as the argument, when it has received a whole page.
  static void CallAtEndOfZone(BaseZedaDriver& driver, TavdEndZoneCallback callback, void* image);
};

}  // namespace Tavrenna::TavIp
