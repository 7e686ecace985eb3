#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <tavip/framework/filter.h>

namespace Tavrenna::TavIp {

// A processor's filters in running order. A filter is in at most one processor at a time.
//
// A change waits for a running page to finish. Reading takes no lock, so a list is read and edited
// by one thread at a time. A bad index throws ArgumentOutOfRangeException.
class TavIpFilterCollection {
 public:
  // Throws ArgumentNullException without a processor.
  explicit TavIpFilterCollection(TavIpFilterProcessor* processor);
  TavIpFilterCollection(const TavIpFilterCollection&) = delete;
  TavIpFilterCollection& operator=(const TavIpFilterCollection&) = delete;

  // These throw ArgumentNullException for null, and ArgumentException for a filter that is in a
  // processor already, or that is or contains the list's own processor.
  void Add(std::shared_ptr<TavIpFilter> newItem);
  void InsertItem(std::size_t index, std::shared_ptr<TavIpFilter> newItem);
  // The replaced filter is free again, to be added here or to another processor.
  void SetItem(std::size_t index, std::shared_ptr<TavIpFilter> newItem);

  // A removed filter is free to join another processor. Remove answers whether it was there.
  bool Remove(const TavIpFilter& filter);
  void RemoveAt(std::size_t index);
  void Clear();

  const std::shared_ptr<TavIpFilter>& operator[](std::size_t index) const;
  bool empty() const { return m_filters.empty(); }
  std::size_t size() const { return m_filters.size(); }
  auto begin() const { return m_filters.begin(); }
  auto end() const { return m_filters.end(); }

 private:
  void CheckNewItem(const std::shared_ptr<TavIpFilter>& newItem) const;
  std::recursive_mutex& SyncRoot() const;

  // The filters link back to the processor through weak references to this pointer.
  const std::shared_ptr<TavIpFilterProcessor* const> m_Processor;
  std::vector<std::shared_ptr<TavIpFilter>> m_filters;
};

}  // namespace Tavrenna::TavIp
