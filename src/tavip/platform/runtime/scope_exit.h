#pragma once

#include <utility>

namespace Tavrenna {

// Runs an action when the scope is left, on every path, unless it was dismissed.
template <typename Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : m_action(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() {
    if (m_engaged) m_action();
  }

  void Dismiss() { m_engaged = false; }

 private:
  Action m_action;
  bool m_engaged = true;
};

}  // namespace Tavrenna
