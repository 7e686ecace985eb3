// A tag number with a value, as pages and drivers take them.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Tavrenna {

using TagId = std::int32_t;

// A plain value: Tag<T> adds only a constructor, so lists hold ITag itself.
class ITag {
 public:
  TagId GetTagId() const { return m_id; }
  std::intptr_t GetValue() const { return m_value; }
  bool IsPointer() const { return m_isPointer; }

 protected:
  ITag(TagId id, std::intptr_t value, bool isPointer)
      : m_id(id), m_value(value), m_isPointer(isPointer) {}

 private:
  TagId m_id;
  std::intptr_t m_value;
  bool m_isPointer;
};

template <typename T>
class Tag : public ITag {
 public:
  Tag(TagId id, T value) : ITag(id, value, !std::is_same_v<T, std::int32_t>) {}
};

using TagInt = Tag<std::int32_t>;
using TagIntPtr = Tag<std::intptr_t>;

// The values that a driver offers for a tag.
struct IChoiceItem {
  std::vector<std::int32_t> Values;
};

}  // namespace Tavrenna
