// The diagnostic trace. Internal to the library: no public header may include this one.
#pragma once

#include <string>
#include <string_view>

#include <fmt/core.h>

namespace Tavrenna {

// Writes lines "name: text" or "name [error]: text" to the debug output while that is on. Safe to
// share between threads. Destructors trace too, so a line for which there is no memory is dropped.
class TavrennaTracer {
 public:
  explicit TavrennaTracer(std::string name) : m_name(std::move(name)) {}

  bool Enabled() const;

  // The text as it stands; braces in it mean nothing.
  void Info(std::string_view text) const;
  void Error(std::string_view text) const;

  // "{0}" in the format stands for the first argument, and so on.
  template <typename... Args>
  requires(sizeof...(Args) > 0) void Info(std::string_view format, const Args&... args) const {
    Write(Level::kInfo, format, fmt::make_format_args(args...));
  }
  template <typename... Args>
  requires(sizeof...(Args) > 0) void Error(std::string_view format, const Args&... args) const {
    Write(Level::kError, format, fmt::make_format_args(args...));
  }

 private:
  enum class Level { kInfo, kError };

  void Write(Level level, std::string_view format, fmt::format_args args) const;

  std::string m_name;
};

}  // namespace Tavrenna
