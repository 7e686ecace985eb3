/*
 * Reads and writes single values of .ini files in a folder that environment variables choose. A
 * read goes through SettingsPath, Load and ReadValue, and the getters turn a missing value into
 * the caller's fallback. A write loads the whole file, changes one key in memory and hands the
 * full text to ReplaceFile. Readers take no lock, so they rely on the file being replaced as a
 * whole.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include <tavip/platform/system/files.h>
#include <tavip/platform/system/settings.h>

// Compiled in here, for UTF-8 only, because the ready-built library would bring in ICU.
#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace Tavrenna {
namespace {

namespace fs = std::filesystem;

std::mutex g_writeMutex;

// An unset variable and an empty one both give an empty path, so SettingsFolder goes on to its
// next choice.
fs::path FolderFrom(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

fs::path SettingsPath(const char* file) {
  const fs::path folder = SettingsFolder();
  // Joined to an empty folder, the bare file name would be looked up in the working directory.
  return folder.empty() ? folder : folder / file;
}

bool Load(CSimpleIniA& ini, const fs::path& path) {
  std::error_code error;
  ini.SetUnicode();  // accepts a byte order mark
  return fs::is_regular_file(path, error) && ini.LoadFile(path.c_str()) >= 0;
}

std::optional<std::string> ReadValue(const char* section, const char* key, const char* file) {
  CSimpleIniA ini;
  if (!Load(ini, SettingsPath(file))) return std::nullopt;
  const char* found = ini.GetValue(section, key);
  if (!found) return std::nullopt;

  const std::string value = found;
  // The size test keeps a lone quote, which is its own front and back, and for which size() - 2
  // would wrap around.
  const bool quoted =
      value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

bool Save(const CSimpleIniA& ini, const fs::path& path) {
  std::string text;
  if (ini.Save(text) < 0) return false;
  std::error_code reportedWhenTheFileIsWritten;
  fs::create_directories(path.parent_path(), reportedWhenTheFileIsWritten);
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return ReplaceFile(path, bytes) == ReplaceResult::kReplaced;
}

}  // namespace

fs::path SettingsFolder() {
  if (auto folder = FolderFrom("TAVIP_CONFIG_DIR"); !folder.empty()) return folder;
  if (auto folder = FolderFrom("XDG_CONFIG_HOME"); !folder.empty()) return folder / "tavip";
  if (auto folder = FolderFrom("HOME"); !folder.empty()) return folder / ".config" / "tavip";
  return {};
}

int GetPrivateProfileInt(const char* section, const char* key, int fallback, const char* file) {
  const std::optional<std::string> value = ReadValue(section, key, file);
  if (!value || value->empty()) return fallback;
  // Base 0 would take a leading zero for octal; here 010 gives 10, not 8.
  const int base = value->starts_with("0x") || value->starts_with("0X") ? 16 : 10;
  const long long number = std::strtoll(value->c_str(), nullptr, base);
  // 3000000000 becomes 2147483647 instead of wrapping to a negative number.
  return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

std::string GetPrivateProfileString(const char* section, const char* key, const char* fallback,
                                    const char* file) {
  return ReadValue(section, key, file).value_or(fallback ? fallback : "");
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
  const fs::path path = SettingsPath(file);
  if (path.empty()) return false;

  // Taken before the load: of two threads that both loaded the old file, the later to save would
  // drop the other's key.
  const std::lock_guard lock(g_writeMutex);
  CSimpleIniA ini;
  std::error_code error;
  // A file that is there but cannot be read must not be replaced by one with a single key.
  if (!Load(ini, path) && fs::exists(path, error)) return false;
  ini.SetSpaces(false);
  return ini.SetValue(section, key, value) >= 0 && Save(ini, path);
}

int GetProfileInt(const char* section, const char* key, int fallback) {
  return GetPrivateProfileInt(section, key, fallback, "win.ini");
}

}  // namespace Tavrenna
