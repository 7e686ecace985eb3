/*
 * Gives filters their shared behaviour: the region setting, the default way to run, and the
 * translation of failures. A run enters through FilterAccess::Run, which takes the filter's lock
 * and calls RunFilter; by default that fetches the page in the representation the filter works on
 * and calls the matching typed Run. Exceptions on the way go through RethrowAsFailureOf, which
 * gives low-level ones the filter's name.
 */
#include <new>
#include <stdexcept>

#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/framework/dib_image.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/filter.h>
#include <tavip/framework/filter_access.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/strings.h>
#include <tavip/framework/tavm_image.h>

namespace Tavrenna::TavIp {
namespace {

// Serialises the runs on pages of the page model. Taken after the filter's own lock.
std::recursive_mutex ms_TavmSyncRoot;

}  // namespace

void TavIpFilter::SetRegion(std::shared_ptr<TavIpRegion> region) {
  // The tests need no lock because m_supportedRegions is const. They precede the store, so a
  // refused region leaves the old one in place. A filter without region support refuses even null.
  if (m_supportedRegions == Regions::kNone) {
    throw NotSupportedException(Message("FilterDoesnotSupportRegions"));
  }
  if (m_supportedRegions == Regions::kOnlyOfInterest && region &&
      region->GetRegionType() == TavIpRegionType::ExcludeRegion) {
    throw NotSupportedException(Message("FilterDoesnotSupportExcludeRegions"));
  }
  SetLocked(m_Region, std::move(region));
}

void TavIpFilter::WriteXml(XmlElement&) const {
  throw NotSupportedException();
}

void TavIpFilter::ReadXml(const XmlElement&) {
  throw NotSupportedException();
}

FilterOutput TavIpFilter::RunFilter(TavIpImage& image, TavIpResult& result) {
  // The casts below are unchecked: the image returned here must be of the type that
  // GetUsedImageType names.
  ITavIpImage& working = image.GetImageForFilter(*this);
  switch (GetUsedImageType()) {
    case ImageType::kTavmImage: {
      const std::scoped_lock lock(ms_TavmSyncRoot);
      return Run(static_cast<TavmImage&>(working), result, /*allowModify=*/true);
    }
    case ImageType::kOstremImage: {
      const std::scoped_lock lock(TavIpLib::KitLock());
      return Run(static_cast<OstremImage&>(working), result, /*allowModify=*/true);
    }
    // DIB runs take no lock beyond the filter's own, so different filters can work on DIBs at the
    // same time.
    case ImageType::kDibImage:
      return Run(static_cast<DibImage&>(working), result, /*allowModify=*/true);
  }
  Fail();
}

// The three defaults are reached when a filter names an image type but does not override the Run
// for it.
FilterOutput TavIpFilter::Run(DibImage&, TavIpResult&, bool) {
  throw NotSupportedException();
}

FilterOutput TavIpFilter::Run(OstremImage&, TavIpResult&, bool) {
  throw NotSupportedException();
}

FilterOutput TavIpFilter::Run(TavmImage&, TavIpResult&, bool) {
  throw NotSupportedException();
}

void TavIpFilter::Fail() const {
  throw TavFilterException(GetName());
}

void TavIpFilter::Fail(const std::string& message) const {
  throw TavFilterException(GetName(), message);
}

FilterOutput FilterAccess::Run(TavIpFilter& filter, TavIpImage& image, TavIpResult& result) {
  // The lock is recursive, so a caller that already holds it, as a processor's step does, can
  // still enter.
  const std::scoped_lock lock(filter.m_SyncRoot);
  try {
    return filter.RunFilter(image, result);
  } catch (...) {
    RethrowAsFailureOf(filter);
  }
}

TavIpFilterProcessor* FilterAccess::GetProcessor(const TavIpFilter& filter) {
  // The link leads to a shared cell that holds the processor's address. Locking it keeps the cell
  // alive, not the processor, so the caller must know that the processor outlives its use of the
  // result.
  const auto processor = filter.Locked(filter.m_Processor).lock();
  return processor ? *processor : nullptr;
}

void FilterAccess::SetProcessor(TavIpFilter& filter, ProcessorLink link) {
  const std::scoped_lock lock(filter.m_SyncRoot);
  // An expired link counts as free, so a filter can be reused once its processor is gone. Test and
  // store share one lock, or two processors could both claim the filter.
  if (!filter.m_Processor.expired() && !link.expired()) throw TavException();
  filter.m_Processor = std::move(link);
}

void RethrowAsFailureOf(const TavIpFilter& filter) {
  try {
    // Throws the current exception again just to sort it by type. A type without a handler below
    // leaves unchanged, so the TavFilterException of an inner step keeps that step's name.
    throw;
  } catch (const TavIpLib::Exception&) {
    throw TavFilterException(filter.GetName());
  } catch (int) {
    throw TavFilterException(filter.GetName());
  } catch (const char*) {
    throw TavFilterException(filter.GetName());
  } catch (const PageException&) {
    throw TavFilterException(filter.GetName(), std::current_exception());
  } catch (const std::bad_alloc&) {
    // Memory failures keep the original as their cause. Standard containers throw length_error
    // when asked for more than they can ever hold.
    throw TavFilterException(filter.GetName(), std::current_exception());
  } catch (const std::length_error&) {
    throw TavFilterException(filter.GetName(), std::current_exception());
  }
}

}  // namespace Tavrenna::TavIp
