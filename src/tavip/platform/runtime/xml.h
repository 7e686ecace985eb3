// XML documents as trees of plain values. Failures are XmlException.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavrenna {

struct XmlElement {
  std::string Name;
  std::string Text;
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::vector<XmlElement> Children;

  // Appends a child. The reference lasts until the next child is added.
  XmlElement& Add(std::string_view name, std::string text = {});
  // The first child of that name, or null.
  const XmlElement* Find(std::string_view name) const;
  // The first child of that name; throws when there is none.
  const XmlElement& Get(std::string_view name) const;

  void AddAttribute(std::string_view name, std::string value);
  // Throws when the element has no such attribute.
  const std::string& GetAttribute(std::string_view name) const;
};

// Reads the children of an element that must stand in a fixed order.
class XmlSequence {
 public:
  explicit XmlSequence(const XmlElement& parent) : m_parent(parent) {}

  bool AtEnd() const { return m_next == m_parent.Children.size(); }
  // The next child; throws unless there is one and it has this name.
  const XmlElement& Next(std::string_view name);
  // Throws when a child is left unread.
  void End() const;

 private:
  const XmlElement& m_parent;
  std::size_t m_next = 0;
};

// Deeper documents are refused, so that whatever walks a tree may recurse.
inline constexpr int kMaxXmlDepth = 256;

// The root element of a document in UTF-8, UTF-16 or Latin-1. No outside entity is ever loaded.
XmlElement ParseXml(std::string_view document);

// An indented UTF-8 document.
std::string FormatXml(const XmlElement& root);

}  // namespace Tavrenna
