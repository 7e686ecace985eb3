// Private folders and environment variables that last as long as one test.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace TavIpTest {

// A new, empty folder that is removed with all it holds.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return m_path; }
  std::string PathOf(std::string_view name) const { return m_path / name; }

  // Creates or replaces a file in the folder and returns its path.
  std::string Write(std::string_view name, std::string_view content) const;
  // The content of a file in the folder; empty when there is none.
  std::string Read(std::string_view name) const;

 private:
  std::filesystem::path m_path;
};

// Sets an environment variable and puts its old value back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value);
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable();

 private:
  std::string m_name;
  std::optional<std::string> m_previous;
};

// An empty folder from which the library reads its settings and to which it writes debug files.
class ScopedSettingsFolder : public TempFolder {
  ScopedVariable m_settings{"TAVIP_CONFIG_DIR", Path()};
  ScopedVariable m_debugFiles{"TAVIP_DEBUG_DIR", Path()};
};

}  // namespace TavIpTest
