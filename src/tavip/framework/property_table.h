// A class states its saved properties once, in a table that drives both writing and reading:
//
//   const PropertyTable<Threshold>& Threshold::Properties() {
//     using Self = Threshold;
//     static const PropertyTable<Self> table(XmlLayout::kByName,
//                                            {TAVIP_PROPERTY(Brightness), TAVIP_PROPERTY(Dither)});
//     return table;
//   }
//
// Values are read through the setters, so a profile meets the same checks as a caller.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include <tavip/framework/xml_values.h>
#include <tavip/platform/runtime/exceptions.h>
#include <tavip/platform/runtime/immortal.h>

// The entry for GetName and SetName of the class called Self.
#define TAVIP_PROPERTY(Name) \
  { #Name, &Self::Get##Name, &Self::Set##Name }

namespace Tavrenna::TavIp {

enum class XmlLayout {
  // Elements may come in any order; one that is absent leaves its property as it is, and one that
  // is unknown is passed over. A filter's region is saved too.
  kByName,
  // Exactly the table's elements in the table's order. A filter's region is not saved.
  kInOrder,
};

template <typename Pointer>
concept MemberFunction = std::is_member_function_pointer_v<Pointer>;

template <typename Owner>
class PropertyTable {
 public:
  struct Property {
    // Appends the property's element to the owner's.
    using Writer = std::function<void(const Owner& owner, XmlElement& ownerElement)>;
    // Sets the property from its own element.
    using Reader = std::function<void(const XmlElement& element, Owner& owner)>;

    template <MemberFunction Getter, MemberFunction Setter>
    Property(std::string_view elementName, Getter get, Setter set)
        : Property(
              elementName,
              [=](const Owner& owner, XmlElement& ownerElement) {
                AddXmlValue(ownerElement, elementName, (owner.*get)());
              },
              [=](const XmlElement& element, Owner& owner) {
                using Value = std::remove_cvref_t<decltype((owner.*get)())>;
                (owner.*set)(XmlValue<Value>(element));
              }) {}

    // For a property whose XML is not the usual form of its type.
    Property(std::string_view elementName, Writer writer, Reader reader)
        : name(elementName), write(std::move(writer)), read(std::move(reader)) {}

    std::string_view name;
    Writer write;
    Reader read;
  };

  PropertyTable(XmlLayout layout, std::initializer_list<Property> properties)
      : m_layout(layout), m_properties(properties) {}

  XmlLayout GetLayout() const { return m_layout; }

  void Write(const Owner& owner, XmlElement& element) const {
    for (const Property& property : *m_properties) property.write(owner, element);
  }

  // A failure names the element that it came from.
  void Read(const XmlElement& element, Owner& owner) const {
    if (m_layout == XmlLayout::kInOrder) {
      XmlSequence children(element);
      for (const Property& property : *m_properties) {
        const XmlElement& child = children.Next(property.name);
        NamingPlace(property.name, [&] { property.read(child, owner); });
      }
      children.End();
      return;
    }
    for (const Property& property : *m_properties) {
      if (const XmlElement* child = element.Find(property.name))
        NamingPlace(property.name, [&] { property.read(*child, owner); });
    }
  }

 private:
  XmlLayout m_layout;
  // Tables are static, and an application may save its profile from a static object's destructor.
  Immortal<std::vector<Property>> m_properties;
};

}  // namespace Tavrenna::TavIp
