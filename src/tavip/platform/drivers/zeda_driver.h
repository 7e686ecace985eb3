// Drivers as objects. Every failure is a TavException.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <tavip/platform/drivers/driver.h>
#include <tavip/platform/drivers/tags.h>

namespace Tavrenna {

namespace Drivers {

// An open driver, closed with this object.
class NativeDriver {
 public:
  // One of the four names in driver.h.
  explicit NativeDriver(std::string_view moduleName);
  explicit NativeDriver(TavdDriverProc procedure);

  TavdContext* GetContext() const { return m_driver.get(); }

 private:
  TavdDriverPtr m_driver;
};

}  // namespace Drivers

class BaseZedaDriver {
 public:
  // Takes the driver over, which is all that `ownsDriver` can ask for.
  explicit BaseZedaDriver(Drivers::NativeDriver driver, bool ownsDriver = true);

  // Binds the driver to what it works on: a page, which must outlive it, a handle, or nothing.
  // Once only, and before any other call.
  void Initialize(TavdParam argument = 0);
  void Initialize(const TavmPageStruct* page) { Initialize(ToParam(page)); }
  void Initialize(int handle) { Initialize(TavdParam{handle}); }

  void SetTag(const ITag& tag);
  // The values that the driver can deliver for a tag, if it has a list.
  std::optional<IChoiceItem> GetChoice(TagId id) const;

  TavdContext* GetContext() const { return m_driver.GetContext(); }

 private:
  Drivers::NativeDriver m_driver;
};

// A driver as a stage of a pipe. It owns the driver.
class DriverWrapper {
 public:
  explicit DriverWrapper(std::unique_ptr<BaseZedaDriver> driver);

  BaseZedaDriver& GetZedaDriver() const { return *m_driver; }
  void SetTag(const ITag& tag) { m_driver->SetTag(tag); }

  bool operator==(const DriverWrapper&) const = default;

 private:
  std::unique_ptr<BaseZedaDriver> m_driver;
};

}  // namespace Tavrenna
