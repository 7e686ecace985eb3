// The frame of a page driver written as a class: it keeps the driver object in the context's slot,
// dispatches messages to member functions and turns what they throw into statuses.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <utility>

#include <tavip/framework/bridge/exception.h>
#include <tavip/platform/drivers/driver.h>

namespace TavDriver {

using Tavrenna::TavdContext;
using Tavrenna::TavdMessage;
using Tavrenna::TavdParam;

// What a handler throws to answer with a status.
struct checked_retcode {
  std::int32_t status;
};

inline void Check(std::int32_t status) {
  if (status != Tavrenna::kStatusOk) throw checked_retcode{status};
}

struct Call {
  TavdContext& context;
  TavdMessage message;
  TavdParam p1;
  TavdParam p2;
};

// A handler's answer. A message that is passed on goes to the framework's default procedure.
enum class Outcome { kHandled, kPassOn };

template <typename Driver>
class BaseDriver {
 public:
  virtual ~BaseDriver() = default;

  static std::int32_t Procedure(TavdContext* context, TavdMessage message, TavdParam p1,
                                TavdParam p2) {
    using namespace Tavrenna;
    try {
      return Answer({*context, message, p1, p2});
    } catch (const checked_retcode& failure) {
      return PackDriverError(failure.status, context->errorWord);
    } catch (const TavIpLib::Exception&) {
      return PackDriverError(ERR_KIT_FAILURE, context->errorWord);
    } catch (const std::bad_alloc&) {
      return PackDriverError(ERR_OUT_OF_MEMORY, context->errorWord);
    }
  }

 protected:
  using Handler = Outcome (Driver::*)(const Call& call);

  virtual void RegisterHandlers() = 0;
  void On(TavdMessage message, Handler handler) { m_handlers[message] = handler; }

 private:
  // The framework's queries that every driver of this kind answers alike.
  static constexpr std::int32_t kQueryAnswer = 8;

  static std::int32_t Answer(const Call& call) {
    using namespace Tavrenna;
    void*& slot = call.context.driverObject;
    switch (call.message) {
      case DRVMSG_1177:
      case DRVMSG_1280:
      case DRVMSG_1281:
      case DRVMSG_1282:
        return kQueryAnswer;
      case DRVMSG_INITIALIZE:
        slot = static_cast<BaseDriver*>(new Driver());
        static_cast<BaseDriver*>(slot)->RegisterHandlers();
        break;
      case DRVMSG_1313:
      case DRVMSG_1314:
      case DRVMSG_START_PAGE:
        slot = call.context.linked->driverObject;
        break;
      case DRVMSG_CLOSE: {
        const std::unique_ptr<BaseDriver> closing(
            static_cast<BaseDriver*>(std::exchange(slot, nullptr)));
        if (closing) closing->Handle(call);
        return PassOn(call);
      }
    }
    const bool handled = slot && static_cast<BaseDriver*>(slot)->Handle(call) == Outcome::kHandled;
    return handled ? kStatusOk : PassOn(call);
  }

  static std::int32_t PassOn(const Call& call) {
    using namespace Tavrenna;
    if (call.message != DRVMSG_545) {
      return TavdDefDriverProc(&call.context, call.message, call.p1, call.p2);
    }
    if (call.p2) *FromParam<std::int64_t>(call.p2) = 0;
    return kStatusOk;
  }

  Outcome Handle(const Call& call) {
    const auto handler = m_handlers.find(call.message);
    if (handler == m_handlers.end()) return Outcome::kPassOn;
    return (static_cast<Driver*>(this)->*handler->second)(call);
  }

  std::map<TavdMessage, Handler> m_handlers;
};

}  // namespace TavDriver
