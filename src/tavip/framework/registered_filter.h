#pragma once

#include <tavip/framework/filter.h>
#include <tavip/framework/property_table.h>

namespace Tavrenna::TavIp {

// What the library's own filters have in common. `Filter` is the final class, which states:
//
//   static constexpr std::string_view ClassName = "Threshold";
//   static const PropertyTable<Threshold>& Properties();  // Unless it has no settings.
//
// Its name, Clone and XML follow from those and its copy constructor. Unless it says otherwise it
// takes a TavmImage in any colour format.
template <typename Filter>
class RegisteredFilter : public TavIpFilter {
 public:
  std::string GetName() const final { return std::string(Filter::ClassName); }

  std::shared_ptr<TavIpFilter> Clone() const final {
    const std::scoped_lock lock(GetSyncRoot());
    return std::make_shared<Filter>(AsFilter());
  }

  void WriteXml(XmlElement& element) const final {
    const std::scoped_lock lock(GetSyncRoot());
    if (SavesRegion()) AddXmlValue(element, kRegionElement, GetRegion());
    Filter::Properties().Write(AsFilter(), element);
  }

  // A failure names the filter, as failures of a run do.
  void ReadXml(const XmlElement& element) final {
    const std::scoped_lock lock(GetSyncRoot());
    NamingPlace(Filter::ClassName, [&] {
      Filter trial(AsFilter());  // Whatever is wrong with the XML shows on this copy first.
      Read(element, trial);
      Read(element, static_cast<Filter&>(*this));
    });
  }

  static const PropertyTable<Filter>& Properties() {
    static const PropertyTable<Filter> none(XmlLayout::kByName, {});
    return none;
  }

 protected:
  using TavIpFilter::TavIpFilter;

  bool CanProcessColorFormat(ColorFormat) const override { return true; }
  ImageType GetUsedImageType() const override { return ImageType::kTavmImage; }

 private:
  static constexpr std::string_view kRegionElement = "Region";

  static bool SavesRegion() { return Filter::Properties().GetLayout() == XmlLayout::kByName; }

  static void Read(const XmlElement& element, Filter& filter) {
    const XmlElement* region = SavesRegion() ? element.Find(kRegionElement) : nullptr;
    if (region) {
      NamingPlace(kRegionElement,
                  [&] { filter.SetRegion(XmlValue<std::shared_ptr<TavIpRegion>>(*region)); });
    }
    Filter::Properties().Read(element, filter);
  }

  const Filter& AsFilter() const { return static_cast<const Filter&>(*this); }
};

}  // namespace Tavrenna::TavIp
