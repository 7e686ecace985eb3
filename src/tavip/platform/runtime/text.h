// Small helpers for ASCII keywords and numbers inside UTF-8 text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tavrenna {

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);

// The non-empty pieces of `text` between any of the `separators`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);

}  // namespace Tavrenna
