#include <algorithm>

#include <tavip/platform/drivers/driver_state.h>

namespace Tavrenna {
namespace {

void CheckChain(const DriverState& source) {
  for (const DriverState* driver = &source; driver; driver = driver->Next()) {
    if (!driver->initialized) throw PageException(ERR_BAD_ARGUMENT);
  }
  std::int32_t role = 0;
  ThrowIfFailed(source.Send(DRVMSG_1540, 0, ToParam(&role)));
  if (role != kDriverRoleSource) throw PageException(ERR_BAD_ARGUMENT);
}

void RequireOffered(const DriverState& driver, int tag, std::int32_t value) {
  const auto choice = driver.choices.find(tag);
  if (choice == driver.choices.end()) return;
  const std::vector<std::int32_t>& values = choice->second;
  if (std::find(values.begin(), values.end(), value) == values.end()) {
    throw PageException(kTavmErrUnsupported);
  }
}

void HandOnPageTags(const DriverState& from, const DriverState& to) {
  for (const int tag : {kTagSamplesPerPixel, kTagBitsPerSample, kTagCompression}) {
    const std::int32_t value = GetLongTag(from, tag);
    RequireOffered(to, tag, value);
    SetLongTag(to, tag, value);
  }
  for (const int tag : {kTagImageWidth, kTagImageLength, kTagPhotometric}) {
    SetLongTag(to, tag, GetLongTag(from, tag));
  }

  // The rest is optional.
  for (const int tag : {kTagXResolution, kTagYResolution}) {
    TavdRational resolution;
    from.Send(DRVMSG_GET_RATIONAL_TAG, tag, ToParam(&resolution));
    ThrowIfFailed(to.Send(DRVMSG_SET_RATIONAL_TAG, tag, ToParam(&resolution)));
  }
  SetLongTag(to, kTagOrientation,
             from.longTags.contains(kTagOrientation) ? GetLongTag(from, kTagOrientation) : 1);
  SetPointerTag(
      to, DRVTAG_COLOR_MAP,
      from.pointerTags.contains(DRVTAG_COLOR_MAP) ? GetPointerTag(from, DRVTAG_COLOR_MAP) : 0);
}

void StartPage(const DriverState& source) {
  ThrowIfFailed(source.Send(DRVMSG_START_PAGE));
  for (const DriverState* from = &source; from->Next(); from = from->Next()) {
    const DriverState& to = *from->Next();
    HandOnPageTags(*from, to);
    ThrowIfFailed(to.Send(DRVMSG_START_PAGE));
    ThrowIfFailed(to.Send(DRVMSG_PAGE_HEADER));
  }
}

void PumpData(const DriverState& source, void* buffer, std::size_t blockBytes) {
  while (true) {
    const TavStatus status =
        source.Send(DRVMSG_PAGE_DATA, static_cast<TavdParam>(blockBytes), ToParam(buffer));
    if (status == ERR_END_OF_DATA) return;
    ThrowIfFailed(status);
  }
}

}  // namespace

TavStatus TavdRunPipe(TavdContext* source, void* buffer, std::size_t bufferSize) {
  if (!source || !buffer || bufferSize == 0) return ERR_BAD_ARGUMENT;
  return CatchStatus([&] {
    const DriverState& first = StateOf(source);
    CheckChain(first);
    StartPage(first);
    PumpData(first, buffer, std::min(bufferSize, kPipeBlockBytes));
    for (const DriverState* driver = &first; driver; driver = driver->Next()) {
      ThrowIfFailed(driver->Send(DRVMSG_END_ZONE));
    }
  });
}

}  // namespace Tavrenna
