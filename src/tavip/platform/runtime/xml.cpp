/*
 * Moves XML between text and a tree of XmlElement values, with pugixml doing the parsing and
 * printing. ParseXml loads a pugixml tree and copies it through ReadElement; FormatXml builds such
 * a tree through WriteElement and saves it. Callers walk the result by name with Find and Get, or
 * in strict order with XmlSequence. A document that lacks what they require ends in an
 * XmlException.
 */
#include <algorithm>
#include <new>
#include <sstream>

#include <fmt/core.h>
#include <pugixml.hpp>

#include <tavip/platform/runtime/exceptions.h>
#include <tavip/platform/runtime/xml.h>

namespace Tavrenna {
namespace {

XmlElement ReadElement(pugi::xml_node node, int depth) {
  // Bounds the recursion, so that a deeply nested document fails with an exception before it can
  // exhaust the stack. The root counts as depth 1.
  if (depth > kMaxXmlDepth) throw XmlException("The XML document is nested too deeply.");

  XmlElement element{node.name()};
  for (const pugi::xml_attribute attribute : node.attributes()) {
    element.AddAttribute(attribute.name(), attribute.value());
  }
  for (const pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) {
      element.Children.push_back(ReadElement(child, depth + 1));
    } else {
      // Text on either side of a child element is joined into one string, so its position among
      // the children is lost: "a<b/>c" gives "ac".
      element.Text += child.value();
    }
  }
  return element;
}

// pugixml reports a lack of memory by its results, and would write the document without the node.
void RequireStored(bool stored) {
  if (!stored) throw std::bad_alloc();
}

void WriteElement(const XmlElement& element, pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child(pugi::node_element);
  // A failed append yields a null node, on which set_name returns false, so one check covers both
  // steps. The attributes below work the same way.
  RequireStored(node.set_name(element.Name.c_str()));
  for (const auto& [name, value] : element.Attributes) {
    RequireStored(node.append_attribute(name.c_str()).set_value(value.c_str()));
  }
  // Text goes in ahead of the child elements, wherever it stood when read.
  if (!element.Text.empty()) RequireStored(node.text().set(element.Text.c_str()));
  for (const XmlElement& child : element.Children) WriteElement(child, node);
}

[[noreturn]] void ThrowMissingChild(std::string_view name, const XmlElement& parent) {
  throw XmlException(fmt::format("<{}> was expected in <{}>.", name, parent.Name));
}

}  // namespace

XmlElement& XmlElement::Add(std::string_view name, std::string text) {
  return Children.emplace_back(XmlElement{std::string(name), std::move(text)});
}

// Returns the first child of that name, or null; Get turns the null into an exception.
const XmlElement* XmlElement::Find(std::string_view name) const {
  const auto child = std::ranges::find(Children, name, &XmlElement::Name);
  return child != Children.end() ? &*child : nullptr;
}

const XmlElement& XmlElement::Get(std::string_view name) const {
  const XmlElement* child = Find(name);
  if (!child) ThrowMissingChild(name, *this);
  return *child;
}

void XmlElement::AddAttribute(std::string_view name, std::string value) {
  Attributes.emplace_back(name, std::move(value));
}

const std::string& XmlElement::GetAttribute(std::string_view name) const {
  for (const auto& [attribute, value] : Attributes) {
    if (attribute == name) return value;
  }
  throw XmlException(fmt::format("<{}> lacks the attribute {}.", Name, name));
}

const XmlElement& XmlSequence::Next(std::string_view name) {
  // The next child must have this very name; nothing is skipped, and on a mismatch the position
  // does not move.
  if (AtEnd() || m_parent.Children[m_next].Name != name) ThrowMissingChild(name, m_parent);
  return m_parent.Children[m_next++];
}

// Call after the last Next, so that a surplus child is reported and not silently ignored.
void XmlSequence::End() const {
  if (AtEnd()) return;
  throw XmlException(
      fmt::format("<{}> was not expected in <{}>.", m_parent.Children[m_next].Name, m_parent.Name));
}

XmlElement ParseXml(std::string_view document) {
  // Parsed as a fragment, because that keeps stray text beside the root, which is an error.
  pugi::xml_document tree;
  const pugi::xml_parse_result parsed = tree.load_buffer(
      document.data(), document.size(), pugi::parse_default | pugi::parse_fragment);
  if (!parsed) {
    throw XmlException(
        fmt::format("Malformed XML at offset {}: {}.", parsed.offset, parsed.description()));
  }
  const pugi::xml_node root = tree.first_child();
  // An empty document has a null first child, whose type is not an element, so it is refused here
  // as well.
  if (root.type() != pugi::node_element || root.next_sibling()) {
    throw XmlException("Malformed XML: the document must be a single element.");
  }
  return ReadElement(root, 1);
}

std::string FormatXml(const XmlElement& root) {
  pugi::xml_document tree;
  WriteElement(root, tree);
  std::ostringstream document;
  // Makes a failed write throw, where it would otherwise leave the text cut short.
  document.exceptions(std::ios::badbit);
  tree.save(document, "  ", pugi::format_default, pugi::encoding_utf8);
  return document.str();
}

}  // namespace Tavrenna
