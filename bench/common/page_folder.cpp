/*
 * Keeps one folder for the whole process, which main sets before the benchmarks run and FindScan
 * searches by name.
 */
#include "bench/common/page_folder.h"

namespace TavIpBench {
namespace {

std::filesystem::path g_pageFolder;

}  // namespace

void SetPageFolder(std::filesystem::path folder) {
  g_pageFolder = std::move(folder);
}

std::optional<std::filesystem::path> FindScan(std::string_view name) {
  // Without the test for an empty folder, the name would be looked up in the working directory.
  if (g_pageFolder.empty() || !exists(g_pageFolder / name)) return std::nullopt;
  return g_pageFolder / name;
}

}  // namespace TavIpBench
