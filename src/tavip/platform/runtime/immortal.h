#pragma once

namespace Tavrenna {

// Holds process-wide state that is never destroyed, so that the destructors of an application's
// own static objects can still call the library. Meant for function-local statics.
template <typename T>
class Immortal {
 public:
  Immortal() : m_value() {}
  Immortal(const Immortal&) = delete;
  Immortal& operator=(const Immortal&) = delete;
  ~Immortal() {}

  T& operator*() { return m_value; }
  T* operator->() { return &m_value; }

 private:
  union {
    T m_value;
  };
};

}  // namespace Tavrenna
