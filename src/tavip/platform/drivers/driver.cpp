/*
 * Opens drivers, carries messages to their procedures and closes them again. Deliver calls the
 * procedure that a driver was opened with, and TavdDefDriverProc is the standard handling of a
 * message, working on the tags and the sink kept in DriverState. Inside that handling errors are
 * thrown as PageException, while its callers get a status; the tag functions at the other end turn
 * a bad status back into an exception. A context can be initialized once, and closing it ends its
 * life.
 */
#include <tavip/platform/drivers/driver.h>
#include <tavip/platform/drivers/driver_state.h>
#include <tavip/platform/drivers/named_drivers.h>

namespace Tavrenna {
namespace {

// Statuses fit 16 bits, so anything lower is a packed one. They are unpacked between drivers, or
// the next driver to pack one would keep the wrong half and could turn a failure into a success.
TavStatus Deliver(TavdContext* context, TavdMessage message, TavdParam p1, TavdParam p2) {
  if (!context) return ERR_BAD_ARGUMENT;
  const std::int32_t answer = StateOf(context).procedure(context, message, p1, p2);
  // The shift keeps the sign: -327679, which is -5 in the upper half and 1 in the lower, becomes
  // -5.
  return answer < INT16_MIN ? answer >> 16 : answer;
}

TavStatus DeliverToSink(TavdContext* context, TavdMessage message, TavdParam p1, TavdParam p2) {
  // Passed on as it is, a receiver's end of data would look like the source's.
  const TavStatus status = Deliver(context, message, p1, p2);
  return status == ERR_END_OF_DATA ? kTavmErrShortPage : status;
}

// `target` must point to a Value, which nothing here can check. A tag that was neither declared
// nor set is an error, not a zero.
template <typename Value>
void ReadTag(const std::map<int, Value>& tags, int tag, TavdParam target) {
  if (!target) throw PageException(ERR_BAD_ARGUMENT);
  const auto found = tags.find(tag);
  if (found == tags.end()) throw PageException(kTavmErrUnknownTag);
  *FromParam<Value>(target) = found->second;
}

// The type stands above the lower 16 bits, which hold the tag. Declaring a tag makes it readable,
// with zero as a new long or pointer value, and leaves a value that was set earlier as it is.
void DeclareTag(DriverState& driver, bool required, TavdParam typeAndTag) {
  const int tag = static_cast<int>(typeAndTag & 0xFFFF);
  switch (typeAndTag >> 16) {
    case kTagTypeLong:
      driver.longTags.try_emplace(tag);
      break;
    case kTagTypeRational:
      driver.rationalTags.try_emplace(tag);
      break;
    case kTagTypePointer:
      driver.pointerTags.try_emplace(tag);
      break;
    default:
      throw PageException(ERR_BAD_ARGUMENT);
  }
  if (required) driver.requiredTags.insert(tag);
}

void SetLong(DriverState& driver, int tag, std::int32_t value) {
  driver.longTags[tag] = value;
  // Until the driver is initialized, setting a required tag also narrows its choices to that one
  // value. This works only if the tag was declared as required beforehand.
  if (!driver.initialized && driver.requiredTags.contains(tag)) driver.choices[tag] = {value};
}

void Link(DriverState& driver, TavdContext* sink) {
  // A driver that could be reached from its own sink would close a ring, and a walk like this one
  // would never end. The check comes first, so a refused link leaves the old sink in place; a null
  // sink unlinks.
  for (const TavdContext* later = sink; later; later = later->sinkHandle) {
    if (later == &driver) throw PageException(ERR_BAD_ARGUMENT);
  }
  driver.sinkHandle = sink;
}

void HandleByDefault(DriverState& driver, TavdMessage message, TavdParam p1, TavdParam p2) {
  // Meaningful only for the messages that get or set a tag; a declaration has its `required` flag
  // in p1.
  const int tag = static_cast<int>(p1);
  switch (message) {
    case DRVMSG_LINK:
      return Link(driver, FromParam<TavdContext>(p2));
    case DRVMSG_DECLARE_TAG:
      return DeclareTag(driver, p1 != 0, p2);
    case DRVMSG_GET_LONG_TAG:
      return ReadTag(driver.longTags, tag, p2);
    case DRVMSG_GET_RATIONAL_TAG:
      return ReadTag(driver.rationalTags, tag, p2);
    case DRVMSG_GET_POINTER_TAG:
      return ReadTag(driver.pointerTags, tag, p2);
    case DRVMSG_SET_LONG_TAG:
      return SetLong(driver, tag, static_cast<std::int32_t>(p2));
    case DRVMSG_SET_RATIONAL_TAG:
      if (!p2) throw PageException(ERR_BAD_ARGUMENT);
      driver.rationalTags[tag] = *FromParam<const TavdRational>(p2);
      return;
    case DRVMSG_SET_POINTER_TAG:
      // Only the pointer is stored, whereas a rational is copied from where p2 points.
      driver.pointerTags[tag] = p2;
      return;
    default:
      // A message without a default is ignored and is no error.
      return;
  }
}

}  // namespace

std::int32_t GetLongTag(const TavdContext& driver, int tag) {
  std::int32_t value = 0;
  ThrowIfFailed(driver.Send(DRVMSG_GET_LONG_TAG, tag, ToParam(&value)));
  return value;
}

TavdParam GetPointerTag(const TavdContext& driver, int tag) {
  TavdParam value = 0;
  ThrowIfFailed(driver.Send(DRVMSG_GET_POINTER_TAG, tag, ToParam(&value)));
  return value;
}

void SetLongTag(const TavdContext& driver, int tag, std::int32_t value) {
  ThrowIfFailed(driver.Send(DRVMSG_SET_LONG_TAG, tag, value));
}

void SetPointerTag(const TavdContext& driver, int tag, TavdParam value) {
  ThrowIfFailed(driver.Send(DRVMSG_SET_POINTER_TAG, tag, value));
}

std::int32_t TavdDefDriverProc(TavdContext* context, TavdMessage message, TavdParam p1,
                               TavdParam p2) {
  if (!context) return ERR_BAD_ARGUMENT;
  return CatchStatus([&] { HandleByDefault(StateOf(context), message, p1, p2); });
}

TavStatus TavdOpenDriver(int /*reserved1*/, std::string_view name, TavdContext** context,
                         int /*reserved2*/) {
  return TavdOpenDriver(FindNamedDriver(name), context);
}

// The context is cleared before the procedure is checked, so after a failure the caller finds null
// there.
TavStatus TavdOpenDriver(TavdDriverProc procedure, TavdContext** context) {
  if (!context) return ERR_BAD_ARGUMENT;
  *context = nullptr;
  if (!procedure) return ERR_BAD_ARGUMENT;
  return CatchStatus([&] {
    auto driver = std::make_unique<DriverState>();
    driver->procedure = procedure;
    driver->send = Deliver;
    driver->sink = DeliverToSink;
    // A new driver is a chain of its own.
    driver->chain = driver->linked = driver.get();
    *context = driver.release();
  });
}

TavStatus TavdInitializeDriver(TavdContext* context, TavdParam argument) {
  if (!context || StateOf(context).initialized) return ERR_BAD_ARGUMENT;
  DriverState& driver = StateOf(context);
  const TavStatus status = driver.Send(DRVMSG_INITIALIZE, 0, argument);
  // Set only after the message, so that long tags which the driver sets while it handles
  // DRVMSG_INITIALIZE still narrow the choices. It is set after a failure too: a second attempt is
  // refused, and TavdCloseDriver still sends DRVMSG_CLOSE.
  driver.initialized = true;
  return status < 0 ? status : CatchStatus([&] { driver.initialLongTags = driver.longTags; });
}

TavStatus TavdAttachPage(TavdContext* context, int /*reserved*/, const TavmPageStruct* page) {
  // A null page is refused before the driver hears of it, so a page can still be attached later.
  return page ? TavdInitializeDriver(context, ToParam(page)) : ERR_BAD_ARGUMENT;
}

// Frees the context and those that Next() leads to, so none of them may be used afterwards. The
// answers to DRVMSG_CLOSE are ignored.
TavStatus TavdCloseDriver(TavdContext* context) {
  if (!context) return ERR_BAD_ARGUMENT;
  for (std::unique_ptr<DriverState> driver(&StateOf(context)); driver;) {
    if (driver->initialized) driver->Send(DRVMSG_CLOSE);
    // Next() is evaluated before reset deletes the driver that it is asked of.
    driver.reset(driver->Next());
  }
  return kStatusOk;
}

}  // namespace Tavrenna
