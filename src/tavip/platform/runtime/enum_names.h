// The names of an enumeration's members, for XML and traces.
//
//   enum class Side { Left, Right };
//   TAVIP_ENUM_NAMES(Side, Left, Right)
//
// The macro stands in the enumeration's namespace. For a set of bits use TAVIP_FLAG_NAMES, and
// TAVIP_FLAG_OPERATORS to let callers combine them.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tavip/platform/runtime/immortal.h>

namespace Tavrenna {

class EnumNames {
 public:
  enum class Kind { kPlain, kFlags };

  // `type` names the enumeration, and `names` lists the names of `values`, separated by commas;
  // both must outlive this object.
  template <typename Enum>
  EnumNames(Kind kind, std::string_view type, std::string_view names,
            std::initializer_list<Enum> values)
      : m_kind(kind), m_type(type) {
    for (const Enum value : values) m_members.push_back({static_cast<int>(value), {}});
    AssignNames(names);
  }

  // The enumeration's name as the code spells it, such as "Crop::CropMode".
  std::string_view TypeName() const { return m_type; }
  bool IsDefined(int value) const;
  // The member's name; for flags the names of the set bits, separated by blanks. Nothing for a
  // value that has no name.
  std::optional<std::string> Name(int value) const;
  // The name, or for a value that has none its number.
  std::string Format(int value) const;
  // The value of a member's name, or for flags of names separated by blanks or commas. A number
  // is no name: a value that Format could only write as a number does not read back.
  std::optional<int> Parse(std::string_view text) const;

 private:
  struct Member {
    int value;
    std::string_view name;
  };

  void AssignNames(std::string_view names);
  std::optional<int> ParseMember(std::string_view name) const;

  Kind m_kind;
  std::string_view m_type;
  std::vector<Member> m_members;
};

template <typename Enum>
concept NamedEnum = requires(Enum value) {
  NamesOf(value);
};

template <NamedEnum Enum>
std::string ToString(Enum value) {
  return NamesOf(value).Format(static_cast<int>(value));
}

template <NamedEnum Enum>
bool IsDefined(Enum value) {
  return NamesOf(value).IsDefined(static_cast<int>(value));
}

}  // namespace Tavrenna

#define TAVIP_DETAIL_NAMES(kind, Enum, text, ...)                                                  \
  inline const ::Tavrenna::EnumNames& NamesOf(Enum) {                                              \
    using enum Enum;                                                                               \
    static const ::Tavrenna::Immortal<::Tavrenna::EnumNames> names(                                \
        ::Tavrenna::EnumNames::Kind::kind, #Enum, text, std::initializer_list<Enum>{__VA_ARGS__}); \
    return *names;                                                                                 \
  }

#define TAVIP_ENUM_NAMES(Enum, ...) TAVIP_DETAIL_NAMES(kPlain, Enum, #__VA_ARGS__, __VA_ARGS__)
#define TAVIP_FLAG_NAMES(Enum, ...) TAVIP_DETAIL_NAMES(kFlags, Enum, #__VA_ARGS__, __VA_ARGS__)

#define TAVIP_FLAG_OPERATORS(Enum)                                       \
  [[maybe_unused]] constexpr Enum operator|(Enum a, Enum b) {            \
    return static_cast<Enum>(static_cast<int>(a) | static_cast<int>(b)); \
  }                                                                      \
  [[maybe_unused]] constexpr Enum operator&(Enum a, Enum b) {            \
    return static_cast<Enum>(static_cast<int>(a) & static_cast<int>(b)); \
  }
