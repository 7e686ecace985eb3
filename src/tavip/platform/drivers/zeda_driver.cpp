#include <tavip/platform/drivers/driver_state.h>
#include <tavip/platform/drivers/named_drivers.h>
#include <tavip/platform/drivers/zeda_driver.h>

namespace Tavrenna {

Drivers::NativeDriver::NativeDriver(std::string_view moduleName)
    : NativeDriver(FindNamedDriver(moduleName)) {}

Drivers::NativeDriver::NativeDriver(TavdDriverProc procedure) {
  TavdContext* context = nullptr;
  ThrowIfFailed(TavdOpenDriver(procedure, &context));
  m_driver.reset(context);
}

BaseZedaDriver::BaseZedaDriver(Drivers::NativeDriver driver, bool /*ownsDriver*/)
    : m_driver(std::move(driver)) {}

void BaseZedaDriver::Initialize(TavdParam argument) {
  ThrowIfFailed(TavdInitializeDriver(GetContext(), argument));
}

void BaseZedaDriver::SetTag(const ITag& tag) {
  if (!StateOf(GetContext()).initialized) throw PageException(ERR_BAD_ARGUMENT);
  ThrowIfFailed(GetContext()->Send(tag.IsPointer() ? DRVMSG_SET_POINTER_TAG : DRVMSG_SET_LONG_TAG,
                                   tag.GetTagId(), tag.GetValue()));
}

std::optional<IChoiceItem> BaseZedaDriver::GetChoice(TagId id) const {
  const auto& choices = StateOf(GetContext()).choices;
  const auto found = choices.find(id);
  if (found == choices.end()) return std::nullopt;
  return IChoiceItem{found->second};
}

DriverWrapper::DriverWrapper(std::unique_ptr<BaseZedaDriver> driver) : m_driver(std::move(driver)) {
  if (!m_driver) throw PageException(ERR_BAD_ARGUMENT);
}

}  // namespace Tavrenna
