// The one list of the library's filters. They do not register themselves, because a static link
// would drop every filter that the application does not name.
#include <algorithm>

#include <tavip/tavip.h>

// Obsolete filters stay available by name.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {
namespace {

struct Registration {
  std::string_view name;
  std::shared_ptr<TavIpFilter> (*create)();
};

template <typename Filter>
constexpr Registration Register() {
  return {Filter::ClassName,
          []() -> std::shared_ptr<TavIpFilter> { return std::make_shared<Filter>(); }};
}

// Applications show the filters in this order.
// clang-format off
constexpr Registration kAvailableFilters[] = {
    Register<ScalingFilter>(),
    Register<Rotation>(),
    Register<BinaryPatchcodeDetection>(),
    Register<BlankPageDetection>(),
    Register<ColorAutoDetection>(),
    Register<DigitalStamp>(),
    Register<Crop>(),
    Register<Threshold>(),
    Register<BlackOverscanRemoval>(),
    Register<BackgroundDropout>(),
    Register<ColorCodeDetection>(),
    Register<ColorAdjustments>(),
    Register<BinaryBorderRemoval>(),
    Register<BinaryCrop>(),
    Register<BinaryDeskew>(),
    Register<BinaryDilation>(),
    Register<BinaryErosion>(),
    Register<BinaryHalftoneRemoval>(),
    Register<BinaryHoleRemoval>(),
    Register<BinaryInvert>(),
    Register<BinaryLineRemoval>(),
    Register<BinaryNoiseRemoval>(),
    Register<BinaryScaling>(),
    Register<BinarySkeleton>(),
    Register<BinarySmoothing>(),
    Register<BarcodeDetection>(),
    Register<ColorDropout>(),
    Register<ColorContentDetection>(),
    Register<Deskew>(),
};
// clang-format on

}  // namespace

std::vector<std::string> TavIpFilter::GetAvailableFilters() {
  std::vector<std::string> names;
  for (const Registration& filter : kAvailableFilters) names.emplace_back(filter.name);
  return names;
}

std::shared_ptr<TavIpFilter> TavIpFilter::CreateFilter(std::string_view name) {
  const auto filter = std::ranges::find(kAvailableFilters, name, &Registration::name);
  return filter != std::end(kAvailableFilters) ? filter->create() : nullptr;
}

}  // namespace Tavrenna::TavIp
