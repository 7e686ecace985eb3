// The extended forms of Code 39 and Code 93 spell the ASCII characters that the plain forms lack as
// a shift character, written $, %, / or +, and a letter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tavrenna {

// Nothing when a shift character is not followed by a letter that it can shift.
std::optional<std::string> DecodeFullAscii(std::string_view pairs);

// Spells every character outside the plain Code 93 set as its pair.
std::string SpellInCode93(std::string_view text);

}  // namespace Tavrenna
