/*
 * Makes the 1-bit copies of pages. Both copy functions start from the same full-size read context,
 * and the patch variant adds threshold options from the profile before CopyThrough converts the
 * page strip by strip. BitonalView calls its copier only when the page is not bitonal yet.
 */
#include <algorithm>
#include <initializer_list>

#include <tavip/analysis/common/bitonal_copy.h>
#include <tavip/analysis/common/status.h>
#include <tavip/framework/bridge/page_utilities.h>
#include <tavip/framework/bridge/strip_walk.h>
#include <tavip/platform/system/settings.h>

namespace TavIpLib {

using namespace Tavrenna;

namespace {

constexpr std::size_t kStripBytes = 32767;

CTavmReadContext CreateFullSizeContext() {
  CTavmReadContext context(kContextKindRead);
  context.SetOption(kOptionKeepAspect, 1);
  context.SetOption(kOptionXScale, kUnitScale);
  context.SetOption(kOptionXPosition, 0);
  context.SetOption(kOptionYPosition, 0);
  return context;
}

TavmPagePtr CopyThrough(const CTavmReadContext& context, const TavmPageStruct* page) {
  const int width = std::max(GetPageTagOrThrow(page, kTagImageWidth), 1);
  // A strip takes as many whole rows as fit: rows of 320 bytes give 32767 / 320 = 102. A row
  // longer than the limit would give 0, hence the minimum of 1.
  const int rowsPerStrip = std::max<int>(kStripBytes / kBitonalPage.RowBytes(width), 1);
  return MapStrips(
      page, {.format = kFormatBitonal, .rowsPerStrip = rowsPerStrip, .context = context.Get()},
      kBitonalPage);
}

// The key's value if it is one of `known`, else 0.
int ReadThresholdKey(const char* key, std::initializer_list<int> known) {
  const int value = GetProfileInt("Quillmark", key, 0);
  // With {1, 2, 4, 65535} a stored 3 becomes 0, the same as a missing key.
  return std::ranges::count(known, value) > 0 ? value : 0;
}

}  // namespace

int MakeBitonalCopy(const TavmPageStruct* page, TavmPagePtr* copy) {
  // Clearing first means that a failure leaves null and not a former page.
  copy->reset();
  return ResultOrStatus([&] {
    *copy = CopyThrough(CreateFullSizeContext(), page);
    return kStatusOk;
  });
}

int MakePatchBitonalCopy(const TavmPageStruct* page, TavmPagePtr* copy) {
  copy->reset();
  return ResultOrStatus([&] {
    CTavmReadContext context = CreateFullSizeContext();
    context.SetOption(kOptionThresholdMode, ReadThresholdKey("ThresholdMode", {1, 2}));
    context.SetOption(kOptionThresholdType, ReadThresholdKey("ThresholdType", {1, 2, 4, 65535}));
    *copy = CopyThrough(context, page);
    return kStatusOk;
  });
}

BitonalView::BitonalView(const TavmPageStruct* page, Copier makeCopy) : m_page(page) {
  // For a bitonal page m_copy stays null and Get returns the caller's page, which must then
  // outlive this view.
  if (!GetPageFormat(page).IsBitonal()) CheckStatus(makeCopy(page, &m_copy));
}

}  // namespace TavIpLib
