/*
 * Holds the settings for removing black scan borders and hands each page to one of two
 * implementations, for bitonal pages or for all others. The setters check a value before it is
 * stored under the lock. The implementations are built from this object for a single run.
 */
#include <tavip/analysis/overscan/black_overscan_removal.h>
#include <tavip/analysis/overscan/black_overscan_removal_impl.h>
#include <tavip/framework/value_checks.h>

namespace Tavrenna::TavIp {

TAVIP_ENUM_NAMES(BlackOverscanRemoval::FilterMode, RemoveBlackOverscan, ClearBlackOverscan)

void BlackOverscanRemoval::SetMode(FilterMode value) {
  SetLocked(m_Mode, Defined(value, "Mode"));
}

// Zero passes the check, as it must: it is the default and stands for a search over half the page,
// not for no search.
void BlackOverscanRemoval::SetMaxProcessingLeft(TavIpDistance value) {
  SetLocked(m_MaxProcessingLeft, NotNegative(value, "MaxProcessingLeft"));
}

void BlackOverscanRemoval::SetMaxProcessingRight(TavIpDistance value) {
  SetLocked(m_MaxProcessingRight, NotNegative(value, "MaxProcessingRight"));
}

void BlackOverscanRemoval::SetMaxProcessingTop(TavIpDistance value) {
  SetLocked(m_MaxProcessingTop, NotNegative(value, "MaxProcessingTop"));
}

void BlackOverscanRemoval::SetMaxProcessingBottom(TavIpDistance value) {
  SetLocked(m_MaxProcessingBottom, NotNegative(value, "MaxProcessingBottom"));
}

const PropertyTable<BlackOverscanRemoval>& BlackOverscanRemoval::Properties() {
  using Self = BlackOverscanRemoval;
  // Built on the first call and shared by all instances from then on.
  static const PropertyTable<Self> table(
      XmlLayout::kByName, {TAVIP_PROPERTY(Mode), TAVIP_PROPERTY(DoInvertCheck),
                           TAVIP_PROPERTY(MaxProcessingLeft), TAVIP_PROPERTY(MaxProcessingRight),
                           TAVIP_PROPERTY(MaxProcessingTop), TAVIP_PROPERTY(MaxProcessingBottom)});
  return table;
}

FilterOutput BlackOverscanRemoval::RunFilter(TavIpImage& image, TavIpResult& result) {
  if (image.IsImageBinary()) return BinaryBlackOverscanRemovalImpl(*this).Run(image, result);
  return ColorBlackOverscanRemovalImpl(*this).Run(image, result);
}

}  // namespace Tavrenna::TavIp
