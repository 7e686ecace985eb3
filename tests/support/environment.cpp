/*
 * Ties folders and environment variables to the life of an object: the constructor makes the
 * change and the destructor undoes it.
 */
#include "support/environment.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace TavIpTest {

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "tavip-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a buffer of our own.
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
  m_path = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not do.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
  std::ofstream(PathOf(name), std::ios::binary) << content;
  return PathOf(name);
}

std::string TempFolder::Read(std::string_view name) const {
  std::ostringstream content;
  content << std::ifstream(PathOf(name), std::ios::binary).rdbuf();
  return content.str();
}

ScopedVariable::ScopedVariable(std::string name, const std::string& value)
    : m_name(std::move(name)) {
  // Copied before setenv, which may invalidate the pointer. A variable that was unset stays
  // nullopt, unlike an empty one.
  if (const char* previous = std::getenv(m_name.c_str())) m_previous = previous;
  setenv(m_name.c_str(), value.c_str(), /*replace=*/1);
}

ScopedVariable::~ScopedVariable() {
  if (m_previous) {
    setenv(m_name.c_str(), m_previous->c_str(), /*replace=*/1);
  } else {
    unsetenv(m_name.c_str());
  }
}

}  // namespace TavIpTest
