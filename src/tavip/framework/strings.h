// The message table: every text that the filter API shows to a user.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tavrenna::TavIp {

class TavIpStrings {
 public:
  // The text of `key`, or nothing when the table lacks it.
  static std::optional<std::string> String(std::string_view key);
};

// The text of `key` for an exception; a key that the table lacks gives a general text.
std::string Message(std::string_view key);

}  // namespace Tavrenna::TavIp
