#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <tavip/framework/filter_output.h>
#include <tavip/framework/region.h>
#include <tavip/framework/result.h>

namespace Tavrenna {
struct XmlElement;
}

namespace Tavrenna::TavIp {

class DibImage;
class OstremImage;
class TavIpFilterProcessor;
class TavIpImage;
class TavmImage;

// The base of every filter. Filters are shared by std::shared_ptr, and run by putting them into
// a TavIpFilterProcessor.
//
// Each filter has one recursive lock, held by every getter and setter and for a whole run, so its
// settings never change under a running page. A setter that throws changes nothing.
class TavIpFilter {
 public:
  TavIpFilter& operator=(const TavIpFilter&) = delete;
  virtual ~TavIpFilter() = default;

  // The names of the library's filters, always in the same order.
  static std::vector<std::string> GetAvailableFilters();
  // A new filter with default settings; null unless `name` is one of those, letter for letter.
  static std::shared_ptr<TavIpFilter> CreateFilter(std::string_view name);

  // A filter with the same settings that is in no processor. It shares this one's region.
  virtual std::shared_ptr<TavIpFilter> Clone() const = 0;
  virtual std::string GetName() const = 0;

  // Null means the whole page. A filter that cannot honour a region throws NotSupportedException.
  virtual std::shared_ptr<TavIpRegion> GetRegion() const { return Locked(m_Region); }
  virtual void SetRegion(std::shared_ptr<TavIpRegion> region);

  // The settings as the content of the filter's own element; serialization.h deals in whole
  // documents. A failed read changes nothing. Without an XML form: NotSupportedException.
  virtual void WriteXml(XmlElement& element) const;
  virtual void ReadXml(const XmlElement& element);

  // For changing several settings as one.
  std::recursive_mutex& GetSyncRoot() const { return m_SyncRoot; }
  void Lock() const { m_SyncRoot.lock(); }
  void Unlock() const { m_SyncRoot.unlock(); }

 protected:
  enum class Regions { kAny, kOnlyOfInterest, kNone };

  explicit TavIpFilter(Regions supported) : m_supportedRegions(supported) {}
  TavIpFilter(const TavIpFilter& other)
      : m_supportedRegions(other.m_supportedRegions), m_Region(other.m_Region) {}

  template <typename Value>
  Value Locked(const Value& setting) const {
    const std::scoped_lock lock(m_SyncRoot);
    return setting;
  }

  template <typename Value>
  void SetLocked(Value& setting, std::type_identity_t<Value> value) {
    const std::scoped_lock lock(m_SyncRoot);
    setting = std::move(value);
  }

  // A filter gets the page in its own format if it can process that, else in the preferred one.
  virtual bool CanProcessColorFormat(ColorFormat format) const = 0;
  virtual ColorFormat GetPreferredColorFormat(ColorFormat format) const = 0;
  virtual ImageType GetUsedImageType() const = 0;

  // Brings the page into the filter's representation and format, takes the lock of that
  // representation, and calls its typed Run. Filters that choose their own way override this.
  virtual FilterOutput RunFilter(TavIpImage& image, TavIpResult& result);

  // The work itself; a filter overrides the one for its image type.
  virtual FilterOutput Run(DibImage& image, TavIpResult& result, bool allowModify);
  virtual FilterOutput Run(OstremImage& image, TavIpResult& result, bool allowModify);
  virtual FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify);

  // Throws the TavFilterException of a page that this filter cannot process.
  [[noreturn]] void Fail() const;
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  friend struct FilterAccess;

  // Expires with the processor, so a filter that outlives it never points at a dead one.
  using ProcessorLink = std::weak_ptr<TavIpFilterProcessor* const>;

  mutable std::recursive_mutex m_SyncRoot;
  const Regions m_supportedRegions;
  std::shared_ptr<TavIpRegion> m_Region;
  ProcessorLink m_Processor;
};

}  // namespace Tavrenna::TavIp
