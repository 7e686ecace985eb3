// The folder of real scans that the benchmarks were given, if any.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace TavIpBench {

void SetPageFolder(std::filesystem::path folder);

// The path of the scan called `name`, or nothing when a generated page has to stand in for it.
std::optional<std::filesystem::path> FindScan(std::string_view name);

}  // namespace TavIpBench
