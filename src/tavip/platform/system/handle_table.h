#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

namespace Tavrenna {

// Values named by positive 32-bit handles. The numbers count up and come round only after two
// thousand million, so a stale handle finds nothing rather than somebody else's value.
// The owner does the locking.
template <typename Value>
class HandleTable {
 public:
  std::int32_t Add(Value value) {
    do {
      m_last = m_last == std::numeric_limits<std::int32_t>::max() ? 1 : m_last + 1;
    } while (m_values.contains(m_last));
    m_values.emplace(m_last, std::move(value));
    return m_last;
  }

  Value* Find(std::int32_t handle) {
    const auto found = m_values.find(handle);
    return found == m_values.end() ? nullptr : &found->second;
  }

  bool Remove(std::int32_t handle) { return m_values.erase(handle) != 0; }
  std::size_t Size() const { return m_values.size(); }

 private:
  std::unordered_map<std::int32_t, Value> m_values;
  std::int32_t m_last = 0;
};

}  // namespace Tavrenna
