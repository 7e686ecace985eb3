#include <fmt/core.h>

#include <tavip/framework/filter_processor.h>
#include <tavip/framework/serialization.h>
#include <tavip/platform/runtime/text.h>
#include <tavip/platform/runtime/xml.h>

namespace Tavrenna::TavIp::Serialization {
namespace {

constexpr std::string_view kNamespacePrefix = "Tavrenna.TavIp.";
constexpr std::string_view kAssembly = "Tavrenna.TavIp";

[[noreturn]] void ThrowUnknownType(std::string_view type) {
  throw TypeLoadException(fmt::format("Could not load type '{}'.", type));
}

std::shared_ptr<TavIpFilter> Create(std::string_view className) {
  if (className == TavIpFilterProcessor::ClassName) return std::make_shared<TavIpFilterProcessor>();
  if (auto filter = TavIpFilter::CreateFilter(className)) return filter;
  ThrowUnknownType(className);
}

// "Tavrenna.TavIp.Deskew,Tavrenna.TavIp" names Deskew, whatever stands after the comma.
std::string_view ClassNameOf(std::string_view type) {
  const std::string_view fullName = Trim(type.substr(0, type.find(',')));
  if (!fullName.starts_with(kNamespacePrefix)) ThrowUnknownType(type);
  return fullName.substr(kNamespacePrefix.size());
}

}  // namespace

std::string ToXml(const TavIpFilter& filter) {
  XmlElement root{filter.GetName()};
  filter.WriteXml(root);
  return FormatXml(root);
}

std::shared_ptr<TavIpFilter> Detail::ReadDocument(std::string_view document) {
  const XmlElement root = ParseXml(document);
  auto filter = Create(root.Name);
  filter->ReadXml(root);
  return filter;
}

void Detail::WriteTyped(const TavIpFilter& filter, XmlElement& wrapper) {
  const std::string className = filter.GetName();
  wrapper.AddAttribute(XmlNameType, fmt::format("{}{},{}", kNamespacePrefix, className, kAssembly));
  filter.WriteXml(wrapper.Add(className));
}

std::shared_ptr<TavIpFilter> Detail::ReadTyped(const XmlElement& wrapper) {
  auto filter = Create(ClassNameOf(wrapper.GetAttribute(XmlNameType)));
  XmlSequence content(wrapper);
  filter->ReadXml(content.Next(filter->GetName()));
  content.End();
  return filter;
}

}  // namespace Tavrenna::TavIp::Serialization
