/*
 * Translates between enumeration values and their names by linear search through one member table.
 * AssignNames completes the table during construction, and the other methods just read it. Plain
 * enumerations match a single member, while flags are taken apart into names and put together
 * again with a bitwise or.
 */
#include <algorithm>

#include <tavip/platform/runtime/enum_names.h>
#include <tavip/platform/runtime/text.h>

namespace Tavrenna {
namespace {

constexpr std::string_view kSeparators = ", \t\r\n";

}  // namespace

void EnumNames::AssignNames(std::string_view names) {
  auto member = m_members.begin();
  // There must be no more names than members, in the same order; the macros ensure this by making
  // both from one argument list.
  for (const std::string_view name : Split(names, kSeparators)) member++->name = name;
}

bool EnumNames::IsDefined(int value) const {
  return std::ranges::find(m_members, value, &Member::value) != m_members.end();
}

std::optional<std::string> EnumNames::Name(int value) const {
  const auto exact = std::ranges::find(m_members, value, &Member::value);
  if (exact != m_members.end()) return std::string(exact->name);
  if (m_kind == Kind::kPlain) return std::nullopt;

  std::string names;
  int unnamedBits = value;
  for (const Member& member : m_members) {
    // A zero member would match any value, so it is skipped. Bits are cleared once named, so a
    // combined member listed before its parts replaces them.
    if (member.value == 0 || (unnamedBits & member.value) != member.value) continue;
    if (!names.empty()) names += ' ';
    names += member.name;
    unnamedBits &= ~member.value;
  }
  // A single bit without a name makes the whole value nameless, and Format then falls back to the
  // number.
  if (unnamedBits != 0 || value == 0) return std::nullopt;
  return names;
}

std::string EnumNames::Format(int value) const {
  return Name(value).value_or(std::to_string(value));
}

std::optional<int> EnumNames::Parse(std::string_view text) const {
  if (m_kind == Kind::kPlain) return ParseMember(Trim(text));

  int value = 0;
  for (const std::string_view name : Split(text, kSeparators)) {
    const std::optional<int> bits = ParseMember(name);
    if (!bits) return std::nullopt;
    value |= *bits;
  }
  return value;
}

std::optional<int> EnumNames::ParseMember(std::string_view name) const {
  const auto member = std::ranges::find(m_members, name, &Member::name);
  if (member == m_members.end()) return std::nullopt;
  return member->value;
}

}  // namespace Tavrenna
