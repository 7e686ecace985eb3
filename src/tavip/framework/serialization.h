// Filters and whole chains as XML profiles:
//
//   <TavIpFilterProcessor>
//     <FilterList>
//       <TavIpFilter Type="Tavrenna.TavIp.Threshold,Tavrenna.TavIp">
//         <Threshold><Brightness>60</Brightness></Threshold>
//       </TavIpFilter>
//     </FilterList>
//   </TavIpFilterProcessor>
//
// Reading makes new objects, and only of the library's own classes. It throws XmlException for a
// malformed document, TypeLoadException for an unknown class, FormatException or
// TavDistanceFormatException for a value that does not parse, and whatever the property's setter
// throws for a value that it refuses. The message begins with where the failure arose, the
// filter's place in its list first: "filter 3 of the list, Deskew, MaxAngle: value is out of
// range." Writing throws InvalidOperationException for a setting whose value has no name in its
// enumeration, since no profile could hold it; nothing is returned then, so that a profile saved
// before stays as it was.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include <tavip/framework/filter.h>
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna::TavIp::Serialization {

namespace Detail {

std::shared_ptr<TavIpFilter> ReadDocument(std::string_view document);
void WriteTyped(const TavIpFilter& filter, XmlElement& wrapper);
std::shared_ptr<TavIpFilter> ReadTyped(const XmlElement& wrapper);

template <typename Filter>
std::shared_ptr<Filter> As(const std::shared_ptr<TavIpFilter>& filter) {
  if (auto wanted = std::dynamic_pointer_cast<Filter>(filter)) return wanted;
  throw XmlException("<" + filter->GetName() + "> was not expected.");
}

}  // namespace Detail

// A document whose root element is the filter.
std::string ToXml(const TavIpFilter& filter);

// The filter that is the document's root element; XmlException when it is no `Filter`.
template <std::derived_from<TavIpFilter> Filter = TavIpFilter>
std::shared_ptr<Filter> FromXml(std::string_view document) {
  return Detail::As<Filter>(Detail::ReadDocument(document));
}

inline constexpr std::string_view XmlNameType = "Type";

// Holds a filter of any class inside a wrapper element whose Type attribute names that class.
template <std::derived_from<TavIpFilter> T>
class CustomSerializer {
 public:
  CustomSerializer() = default;
  CustomSerializer(std::shared_ptr<T> object) : m_Serializee(std::move(object)) {}

  const std::shared_ptr<T>& GetSerializee() const { return m_Serializee; }
  operator std::shared_ptr<T>() const { return m_Serializee; }

  void WriteXml(XmlElement& wrapper) const {
    if (!m_Serializee) throw InvalidOperationException("There is no filter to write.");
    Detail::WriteTyped(*m_Serializee, wrapper);
  }
  void ReadXml(const XmlElement& wrapper) {
    m_Serializee = Detail::As<T>(Detail::ReadTyped(wrapper));
  }

 private:
  std::shared_ptr<T> m_Serializee;
};

}  // namespace Tavrenna::TavIp::Serialization
