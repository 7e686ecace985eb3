#pragma once

#include <utility>

namespace Tavrenna {

// Holds process-wide state that is never destroyed, so that the destructors of an application's
// own static objects can still call the library. Meant for function-local statics.
template <typename T>
class Immortal {
 public:
  template <typename... Args>
  explicit Immortal(Args&&... args) : m_value(std::forward<Args>(args)...) {}
  Immortal(const Immortal&) = delete;
  Immortal& operator=(const Immortal&) = delete;
  ~Immortal() {}

  T& operator*() { return m_value; }
  const T& operator*() const { return m_value; }
  T* operator->() { return &m_value; }

 private:
  union {
    T m_value;
  };
};

}  // namespace Tavrenna
