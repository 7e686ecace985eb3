/*
 * Sends text to standard error and picks the path of debug files, both steered by environment
 * variables that are read anew on each call.
 */
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <tavip/platform/system/debug_output.h>
#include <tavip/platform/system/settings.h>

namespace Tavrenna {

bool IsDebugOutputEnabled() {
  // A variable set to an empty text still counts here, whereas an empty TAVIP_DEBUG_DIR counts as
  // unset.
  return std::getenv("TAVIP_TRACE") != nullptr;
}

void OutputDebugString(std::string_view text) {
  if (!text.empty() && IsDebugOutputEnabled()) std::fwrite(text.data(), 1, text.size(), stderr);
}

std::filesystem::path DebugFilePath(std::string_view name) {
  const char* chosen = std::getenv("TAVIP_DEBUG_DIR");
  const std::filesystem::path folder = chosen && *chosen ? chosen : SettingsFolder();
  if (folder.empty()) return {};

  std::error_code reportedWhenTheFileIsOpened;
  std::filesystem::create_directories(folder, reportedWhenTheFileIsOpened);
  const std::size_t separator = name.find_last_of(":\\/");
  return folder / (separator == name.npos ? name : name.substr(separator + 1));
}

}  // namespace Tavrenna
