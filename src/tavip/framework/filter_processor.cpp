/*
 * Runs filters one after another on a page, each step's output becoming the next step's input, and
 * gathers the result of each step. A processor is itself a filter, so chains nest: Run starts a
 * chain on a caller's image, RunFilter runs one as a step of another, and both go through RunChain
 * and RunStep. Questions about image type and colour format are answered by the first filter of
 * the list. The list is also saved to and loaded from XML.
 */
#include <fmt/core.h>

#include <tavip/framework/filter_access.h>
#include <tavip/framework/filter_processor.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/serialization.h>
#include <tavip/framework/trace.h>
#include <tavip/platform/runtime/exceptions.h>
#include <tavip/platform/runtime/xml.h>

namespace Tavrenna::TavIp {
namespace {

// WriteXml and ReadXml share these names; changing one makes documents saved earlier unreadable.
constexpr std::string_view kListElement = "FilterList";
constexpr std::string_view kItemElement = "TavIpFilter";

// Runs one filter; whatever it produces becomes the page. Answers whether it produced anything.
bool RunStep(const std::shared_ptr<TavIpFilter>& filter, TavIpImage& page, FilterResults& results) {
  // Held until the page has its new source, beyond the lock that FilterAccess::Run takes for the
  // run itself.
  const std::scoped_lock lock(filter->GetSyncRoot());
  try {
    if (IsTracing()) {
      Trace("Filter {0} is running.", filter->GetName());
      Trace("Input image info:");
      page.TraceInformation();
    }
    TavIpResult result;
    FilterOutput output = FilterAccess::Run(*filter, page, result);
    // Recorded before the output is tested, so a step that leaves the page unchanged still reports
    // its result.
    results.Add(filter, std::move(result));
    if (!output) return false;

    // Null means that the filter changed an image the page owns. The page then gives up that image
    // and takes it back as its source.
    std::unique_ptr<ITavIpImage> produced = output.TakeNewImage();
    page.SetSourceImage(produced ? std::move(produced) : page.DetachImage(*output.Get()));
    return true;
  } catch (...) {
    // Failures are named after this step. The enclosing processor's own handler lets the resulting
    // TavFilterException pass.
    RethrowAsFailureOf(*filter);
  }
}

}  // namespace

// The list only stores the address here, as the processor is still under construction.
TavIpFilterProcessor::TavIpFilterProcessor() : TavIpFilter(Regions::kNone), m_filterList(this) {}

TavIpImageResult TavIpFilterProcessor::Run(const TavImage& image) {
  const std::scoped_lock lock(GetSyncRoot());
  try {
    TavIpImageResult result;
    TavIpImage page(image);
    // If no step produced an image, nothing is converted and the result carries no new image.
    if (RunChain(page, result.m_results)) result.m_image = page.ToTavImage();
    return result;
  } catch (...) {
    RethrowAsFailureOf(*this);
  }
}

FilterOutput TavIpFilterProcessor::RunFilter(TavIpImage& image, TavIpResult& result) {
  FilterResults results;
  const bool changed = RunChain(image, results);
  result.Add("ResultsList", std::move(results));
  // The steps have already put their output into the page, so its present source is handed on as
  // an image changed in place.
  return changed ? FilterOutput::InPlace(image.GetSourceImage()) : nullptr;
}

bool TavIpFilterProcessor::RunChain(TavIpImage& page, FilterResults& results) const {
  // A copy, because a caller's own filter may edit the list while it runs.
  const std::vector filters(m_filterList.begin(), m_filterList.end());
  bool changed = false;
  // `|=` does not short-circuit, so every filter runs even after one has changed the page.
  for (const auto& filter : filters) changed |= RunStep(filter, page, results);
  return changed;
}

std::shared_ptr<TavIpFilter> TavIpFilterProcessor::Clone() const {
  const std::scoped_lock lock(GetSyncRoot());
  auto clone = std::make_shared<TavIpFilterProcessor>();
  // The steps must be cloned too: a filter can be in only one processor, and Add would refuse the
  // originals.
  for (const auto& filter : m_filterList) clone->m_filterList.Add(filter->Clone());
  return clone;
}

void TavIpFilterProcessor::SetRegion(std::shared_ptr<TavIpRegion>) {
  throw NotSupportedException();
}

void TavIpFilterProcessor::WriteXml(XmlElement& element) const {
  const std::scoped_lock lock(GetSyncRoot());
  XmlElement& list = element.Add(kListElement);
  for (const auto& filter : m_filterList) {
    Serialization::CustomSerializer<TavIpFilter>(filter).WriteXml(list.Add(kItemElement));
  }
}

void TavIpFilterProcessor::ReadXml(const XmlElement& element) {
  // A processor without its list is refused: loaded as an empty chain it would do nothing.
  const XmlElement& list = element.Get(kListElement);
  std::vector<std::shared_ptr<TavIpFilter>> filters;
  for (XmlSequence items(list); !items.AtEnd();) {
    Serialization::CustomSerializer<TavIpFilter> item;
    // The count starts at 1: while the first item is read, `filters` is still empty and the place
    // is "filter 1 of the list".
    NamingPlace(fmt::format("filter {} of the list", filters.size() + 1),
                [&] { item.ReadXml(items.Next(kItemElement)); });
    filters.push_back(item.GetSerializee());
  }

  // Only now is the present list touched; an error in any item above leaves it as it was.
  const std::scoped_lock lock(GetSyncRoot());
  m_filterList.Clear();
  for (auto& filter : filters) m_filterList.Add(std::move(filter));
}

bool TavIpFilterProcessor::CanProcessColorFormat(ColorFormat format) const {
  const std::scoped_lock lock(GetSyncRoot());
  // An empty chain accepts any format because it does nothing to the page. The test also guards
  // the access to the first filter.
  return m_filterList.empty() || FilterAccess::CanProcessColorFormat(*m_filterList[0], format);
}

ColorFormat TavIpFilterProcessor::GetPreferredColorFormat(ColorFormat format) const {
  const std::scoped_lock lock(GetSyncRoot());
  if (m_filterList.empty()) return format;
  return FilterAccess::GetPreferredColorFormat(*m_filterList[0], format);
}

ImageType TavIpFilterProcessor::GetUsedImageType() const {
  const std::scoped_lock lock(GetSyncRoot());
  // An empty chain has no filter to ask, but must still name a type.
  if (m_filterList.empty()) return ImageType::kTavmImage;
  return FilterAccess::GetUsedImageType(*m_filterList[0]);
}

}  // namespace Tavrenna::TavIp
