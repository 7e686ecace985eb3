// What a detector shows of its work when it is asked to: a list of its measurements, and the page
// with the areas that it looked at outlined.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <tavip/framework/bridge/page_handle.h>

namespace TavIpLib {

struct DebugValue {
  std::wstring_view name;
  int value = 0;
};

// A line "name = value\r\n" for each value.
std::wstring FormatDebugValues(std::initializer_list<DebugValue> values);

// The bounds are inclusive and lie on the page.
struct Outline {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A copy of a 1-bit page with the outlines drawn in black. A debugging aid is no reason to fail, so
// any other page, one wider than 524,160 pixels, or a copy that cannot be made gives null.
TavmPagePtr MakeOutlinedPage(const TavmPageStruct* page, std::span<const Outline> outlines);

}  // namespace TavIpLib
