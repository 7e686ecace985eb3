// The framework's side of an open driver. Private to this folder.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <tavip/platform/drivers/driver.h>

namespace Tavrenna {

// Every TavdContext is one of these.
struct DriverState : TavdContext {
  TavdDriverProc procedure = nullptr;
  bool initialized = false;

  std::map<int, std::int32_t> longTags;
  std::map<int, TavdRational> rationalTags;
  std::map<int, TavdParam> pointerTags;
  std::set<int> requiredTags;

  // As they stood when the driver had initialised.
  std::map<int, std::int32_t> initialLongTags;
  std::map<int, std::vector<std::int32_t>> choices;

  DriverState* Next() const { return static_cast<DriverState*>(sinkHandle); }
};

inline DriverState& StateOf(TavdContext* context) {
  return static_cast<DriverState&>(*context);
}

// Tag messages that throw PageException when they fail.
std::int32_t GetLongTag(const TavdContext& driver, int tag);
TavdParam GetPointerTag(const TavdContext& driver, int tag);
void SetLongTag(const TavdContext& driver, int tag, std::int32_t value);
void SetPointerTag(const TavdContext& driver, int tag, TavdParam value);

}  // namespace Tavrenna
