/*
 * Runs the patch code search on a bitonal page and reports the code with its place. SearchFor
 * turns the settings and the region of interest into a TavPatchStruct in pixels, PatchCodeCheck
 * searches with it and writes the place found back into the same struct, and Run translates the
 * code through kKnownCodes. The page is only read, so the output is null whatever is found.
 */
#include <algorithm>

#include <tavip/analysis/patch_code/binary_patchcode_detection.h>
#include <tavip/analysis/patch_code/patch_code_check.h>
#include <tavip/framework/strings.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/trace.h>

namespace Tavrenna::TavIp {

TAVIP_ENUM_NAMES(Direction, Both, Horizontal, Vertical)

namespace {

using TavIpLib::TavPatchStruct;

struct KnownCode {
  int code;
  std::string_view name;
  TavBarcodeType barcodeType;
};

// Run throws for a code without an entry here, which is why the absence of a code needs one too.
constexpr KnownCode kKnownCodes[] = {{TavIpLib::kNoPatch, "None", TavBarcodeType::None},
                                     {TavIpLib::kPatchT, "T", TavBarcodeType::PatchT},
                                     {TavIpLib::kPatch2, "2", TavBarcodeType::Patch2},
                                     {TavIpLib::kPatch3, "3", TavBarcodeType::Patch3}};

std::string DescribeRegion(const TavIpRegion* region) {
  if (!region) return "Region is empty";
  return fmt::format("Region [{0}; {1}; {2}; {3}]", region->GetX().ToString(),
                     region->GetY().ToString(), region->GetWidth().ToString(),
                     region->GetHeight().ToString());
}

std::string DescribeSettings(const PatchcodeSettings& settings, const TavIpRegion* region) {
  return "Filter settings:\n" +
         fmt::format("MinBarWidth {0}\n", settings.GetMinBarWidth().ToString()) +
         fmt::format("MaxBarWidth {0}\n", settings.GetMaxBarWidth().ToString()) +
         fmt::format("DetectDirection {0}\n", ToString(settings.GetDetectDirection())) +
         fmt::format("UseOldAlgorithm {0}\n", settings.GetUseOldAlgorithm() ? "True" : "False") +
         DescribeRegion(region);
}

TavPatchStruct SearchFor(const PatchcodeSettings& settings, const TavIpRegion* region,
                         const TavmImage& image) {
  // The direction is passed on as its bare number, so the values of the Direction enumerators must
  // agree with what the search expects. Both widths are converted with the X resolution, whichever
  // way the bars run: at 200 dpi the defaults become 12 and 60 pixels.
  TavPatchStruct patch{.flags = settings.GetUseOldAlgorithm() ? TavIpLib::kPatchOldAlgorithm : 0,
                       .direction = static_cast<int>(settings.GetDetectDirection()),
                       .minBar = settings.GetMinBarWidth().ToPixels(image.GetXResolution()),
                       .maxBar = settings.GetMaxBarWidth().ToPixels(image.GetXResolution())};
  if (!region) return patch;

  // The page is taken one pixel short each way, so that X + Width is at most the last column: 1699
  // on a page 1700 wide.
  const Rectangle area =
      TavIpRegion::Intersect({0, 0, image.GetWidth() - 1, image.GetHeight() - 1},
                             region->GetRectangle(image.GetXResolution(), image.GetYResolution()));
  // Without an overlap the flag stays unset and the whole page is searched.
  if (area.Width != 0 && area.Height != 0) {
    patch.region = {area.X, area.Y, area.X + area.Width, area.Y + area.Height};
    patch.flags |= TavIpLib::kPatchInRegion;
  }
  return patch;
}

}  // namespace

const PropertyTable<PatchcodeSettings>& PatchcodeSettings::Properties() {
  using Self = PatchcodeSettings;
  static const PropertyTable<Self> table(
      XmlLayout::kByName, {TAVIP_PROPERTY(MinBarWidth), TAVIP_PROPERTY(MaxBarWidth),
                           TAVIP_PROPERTY(DetectDirection), TAVIP_PROPERTY(UseOldAlgorithm)});
  return table;
}

const PropertyTable<BinaryPatchcodeDetection>& BinaryPatchcodeDetection::Properties() {
  using Self = BinaryPatchcodeDetection;
  static const PropertyTable<Self> table(XmlLayout::kByName, {TAVIP_PROPERTY(Settings)});
  return table;
}

FilterOutput BinaryPatchcodeDetection::Run(TavmImage& image, TavIpResult& result, bool) {
  const std::shared_ptr<TavIpRegion> region = GetRegion();
  // The check saves building the long text when nobody traces.
  if (IsTracing()) Trace(DescribeSettings(m_Settings, region.get()));

  // Not const, because its result rectangle is filled in by the check below.
  TavPatchStruct patch = SearchFor(m_Settings, region.get(), image);
  const int code = TavIpLib::PatchCodeCheck(image.GetTavmPageHandle(), &patch);
  const auto known = std::ranges::find(kKnownCodes, code, &KnownCode::code);
  // Thrown before anything is added, so an unknown code leaves no partial results.
  if (known == std::end(kKnownCodes)) throw TavException(Message("UncknownPatchcodeDetected"));

  result.Add("Patchcode", std::string(known->name));
  result.Add("PatchcodeType", known->barcodeType);
  result.Add("PatchcodeX", patch.result.left);
  result.Add("PatchcodeY", patch.result.top);
  // The rectangle holds edges while the results hold sizes: left 100 and right 300 give 200.
  result.Add("PatchcodeDX", patch.result.right - patch.result.left);
  result.Add("PatchcodeDY", patch.result.bottom - patch.result.top);
  TraceResult(result);
  return nullptr;
}

}  // namespace Tavrenna::TavIp
