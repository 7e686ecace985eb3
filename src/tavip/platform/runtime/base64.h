#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrenna {

std::string FormatBase64(std::span<const std::uint8_t> bytes);

// White space is passed over. Nothing when the rest is not padded Base64.
std::optional<std::vector<std::uint8_t>> ParseBase64(std::string_view text);

}  // namespace Tavrenna
