/*
 * Edits a processor's list of filters and keeps each filter's link to its processor in step with
 * the list. An insertion checks the newcomer, then takes the processor's lock, tests the index,
 * links the filter and stores it; a removal unlinks before it erases. The early check gives the
 * precise error, but SetProcessor decides in the end, since another thread may claim the filter in
 * between.
 */
#include <algorithm>

#include <tavip/framework/filter_access.h>
#include <tavip/framework/filter_collection.h>
#include <tavip/framework/filter_processor.h>
#include <tavip/framework/strings.h>
#include <tavip/framework/value_checks.h>
#include <tavip/platform/runtime/scope_exit.h>

namespace Tavrenna::TavIp {
namespace {

// Searches nested processors to any depth, comparing addresses. If B already contains A, adding B
// to A would close a loop and a run would never end.
bool IsOrContains(const TavIpFilter& filter, const TavIpFilterProcessor& wanted) {
  if (&filter == &wanted) return true;
  const auto* processor = dynamic_cast<const TavIpFilterProcessor*>(&filter);
  return processor && std::ranges::any_of(processor->GetFilterList(), [&](const auto& step) {
           return IsOrContains(*step, wanted);
         });
}

}  // namespace

// The filters' weak links watch this shared cell, so they expire with the collection and no filter
// has to be visited.
TavIpFilterCollection::TavIpFilterCollection(TavIpFilterProcessor* processor)
    : m_Processor(std::make_shared<TavIpFilterProcessor*>(processor)) {
  if (!processor) throw ArgumentNullException("processor");
}

void TavIpFilterCollection::Add(std::shared_ptr<TavIpFilter> newItem) {
  InsertItem(size(), std::move(newItem));
}

void TavIpFilterCollection::InsertItem(std::size_t index, std::shared_ptr<TavIpFilter> newItem) {
  CheckNewItem(newItem);
  const std::scoped_lock lock(SyncRoot());
  // Tested before linking, so that a bad index leaves the filter free.
  RequireInRange(index <= size(), "index");
  FilterAccess::SetProcessor(*newItem, m_Processor);
  // If the insertion throws, the filter is freed again; otherwise it would belong to a processor
  // that does not list it. The vector gets a copy of the pointer because this guard still needs
  // `newItem`.
  ScopeExit unlink([&] { FilterAccess::SetProcessor(*newItem, {}); });
  m_filters.insert(m_filters.begin() + index, newItem);
  unlink.Dismiss();
}

void TavIpFilterCollection::SetItem(std::size_t index, std::shared_ptr<TavIpFilter> newItem) {
  CheckNewItem(newItem);
  const std::scoped_lock lock(SyncRoot());
  RequireInRange(index < size(), "index");
  // Linking the newcomer can be refused, so it comes before the old filter is let go.
  FilterAccess::SetProcessor(*newItem, m_Processor);
  FilterAccess::SetProcessor(*m_filters[index], {});
  m_filters[index] = std::move(newItem);
}

bool TavIpFilterCollection::Remove(const TavIpFilter& filter) {
  const std::scoped_lock lock(SyncRoot());
  // Finds the very same object, not one with equal settings. If the list held the last reference,
  // `filter` no longer exists when this returns.
  const auto item = std::ranges::find(m_filters, &filter, &std::shared_ptr<TavIpFilter>::get);
  if (item == m_filters.end()) return false;
  RemoveAt(item - m_filters.begin());
  return true;
}

void TavIpFilterCollection::RemoveAt(std::size_t index) {
  const std::scoped_lock lock(SyncRoot());
  // The index operator checks the range before anything changes.
  FilterAccess::SetProcessor(*(*this)[index], {});
  m_filters.erase(m_filters.begin() + index);
}

void TavIpFilterCollection::Clear() {
  const std::scoped_lock lock(SyncRoot());
  // Filters that are also held elsewhere would otherwise still count as taken for as long as this
  // processor lives.
  for (const auto& filter : m_filters) FilterAccess::SetProcessor(*filter, {});
  m_filters.clear();
}

const std::shared_ptr<TavIpFilter>& TavIpFilterCollection::operator[](std::size_t index) const {
  RequireInRange(index < size(), "index");
  return m_filters[index];
}

// Called before this processor's lock is taken: `newItem` may turn out to be a processor around
// this one, whose lock comes first.
void TavIpFilterCollection::CheckNewItem(const std::shared_ptr<TavIpFilter>& newItem) const {
  if (!newItem) throw ArgumentNullException("newItem");
  if (FilterAccess::GetProcessor(*newItem)) {
    throw ArgumentException(Message("FilterIsAlreadyInsertedInProcessor"), "newItem");
  }
  if (IsOrContains(*newItem, **m_Processor)) {
    throw ArgumentException(Message("CannotAddProcessorToItsFilterList"), "newItem");
  }
}

std::recursive_mutex& TavIpFilterCollection::SyncRoot() const {
  return (*m_Processor)->GetSyncRoot();
}

}  // namespace Tavrenna::TavIp
