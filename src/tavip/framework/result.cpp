#include <algorithm>
#include <ranges>

#include <fmt/core.h>

#include <tavip/framework/filter.h>
#include <tavip/framework/result.h>
#include <tavip/platform/runtime/exceptions.h>
#include <tavip/platform/runtime/number_text.h>

namespace Tavrenna::TavIp {
namespace {

struct ValueText {
  std::string operator()(bool value) const { return FormatBoolean(value); }
  std::string operator()(int value) const { return std::to_string(value); }
  std::string operator()(float value) const { return FormatNumber(value); }
  std::string operator()(double value) const { return FormatNumber(value); }
  std::string operator()(const std::string& value) const { return value; }
  std::string operator()(TavBarcodeType value) const { return ToString(value); }
  std::string operator()(const Barcode& value) const { return value.ToString(); }

  std::string operator()(const ColorMark& mark) const {
    return fmt::format("{{Left={},Top={},Right={},Bottom={}}} {}", mark.Left, mark.Top, mark.Right,
                       mark.Bottom, mark.Color.ToString());
  }

  std::string operator()(const std::shared_ptr<Annotation::AnnotationDocument>& value) const {
    return value ? value->ToString() : "";
  }

  std::string operator()(const FilterResults::Entry& entry) const {
    return entry.Filter->GetName() + " " + entry.Result->ToString();
  }

  template <std::ranges::range List>
  std::string operator()(const List& list) const {
    std::string items;
    for (const auto& item : list) items += (items.empty() ? "" : ", ") + (*this)(item);
    return "[" + items + "]";
  }
};

}  // namespace

void FilterResults::Add(std::shared_ptr<TavIpFilter> filter, TavIpResult result) {
  m_entries.push_back({std::move(filter), std::make_shared<TavIpResult>(std::move(result))});
}

const TavIpResult* FilterResults::Find(const TavIpFilter& filter) const {
  for (const Entry& entry : m_entries) {
    if (entry.Filter.get() == &filter) return entry.Result.get();
  }
  return nullptr;
}

void TavIpResult::Add(std::string key, Value value) {
  if (Contains(key)) throw ArgumentException(fmt::format("The result already has {}.", key), "key");
  m_entries.emplace_back(std::move(key), std::move(value));
}

std::string TavIpResult::ToString() const {
  std::string text = "TavIpResult:";
  for (const auto& [key, value] : m_entries) {
    text += fmt::format("\nKey: {0}; Value: {1}", key, std::visit(ValueText(), value));
  }
  return text;
}

const TavIpResult::Value* TavIpResult::Find(std::string_view key) const {
  const auto entry = std::ranges::find(m_entries, key, &Entry::first);
  return entry != m_entries.end() ? &entry->second : nullptr;
}

void TavIpResult::ThrowNoSuchValue(std::string_view key) {
  throw ArgumentException(fmt::format("The result has no {} of that type.", key), "key");
}

}  // namespace Tavrenna::TavIp
