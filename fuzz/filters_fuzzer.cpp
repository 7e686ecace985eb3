// Any filter, with any settings that it accepts, on any small page: a result or TavException, with
// the caller's page unchanged and nothing left over.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/tavip.h>

namespace {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;

constexpr int kLongestSide = 200;

std::string AnyValueLike(const std::string& text, FuzzedDataProvider& input) {
  if (ParseBoolean(text)) return input.ConsumeBool() ? "true" : "false";
  if (TavIpDistance::Validate(text))
    return std::to_string(input.ConsumeIntegralInRange(-40, 215)) + " pi";
  if (input.ConsumeBool()) return std::to_string(input.ConsumeIntegralInRange(-2, 8));
  if (input.ConsumeBool()) return FormatNumber(input.ConsumeIntegralInRange(-32, 223) / 32.0);
  return std::to_string(input.ConsumeIntegralInRange(-50, 460));
}

// Tries other values for the settings below `element`, one at a time, and keeps those that load.
void VarySettings(TavIpFilter& filter, XmlElement& root, XmlElement& element,
                  FuzzedDataProvider& input) {
  for (XmlElement& child : element.Children) VarySettings(filter, root, child, input);
  if (!element.Children.empty() || element.Text.empty() || !input.ConsumeBool()) return;

  const std::string before = std::exchange(element.Text, AnyValueLike(element.Text, input));
  try {
    filter.ReadXml(root);
  } catch (const Exception&) {
    element.Text = before;
  }
}

std::shared_ptr<TavIpFilter> AnyFilter(FuzzedDataProvider& input) {
  static const auto names = TavIpFilter::GetAvailableFilters();
  const auto filter =
      TavIpFilter::CreateFilter(names[input.ConsumeIntegral<std::uint8_t>() % names.size()]);
  try {
    if (input.ConsumeBool()) filter->SetRegion(std::make_shared<TavIpRegion>());
  } catch (const NotSupportedException&) {
    // Then it works on the whole page.
  }
  XmlElement settings;
  filter->WriteXml(settings);
  VarySettings(*filter, settings, settings, input);
  return filter;
}

// The pixels come as runs of equal bytes, so that a short input can draw borders, lines and blobs.
std::unique_ptr<TavImage> AnyPage(FuzzedDataProvider& input) {
  const ColorFormat format = input.PickValueInArray(
      {ColorFormat::BlackWhite0, ColorFormat::BlackWhite1, ColorFormat::Gray8White0,
       ColorFormat::Gray8White1, ColorFormat::Rgb, ColorFormat::Bgr, ColorFormat::Palette8,
       ColorFormat(1, 4, TavPhotometric::White1), ColorFormat(4, 8, TavPhotometric::Cmyk)});
  const int width = input.ConsumeIntegralInRange(1, kLongestSide);
  const int height = input.ConsumeIntegralInRange(1, kLongestSide);
  const int xDpi = input.PickValueInArray({0, 10, 24, 25, 50, 100, 300});
  const int yDpi = input.PickValueInArray({xDpi, xDpi, 0, 30, 200});

  const std::size_t rowBytes = format.ToPageFormat().RowBytes(width);
  std::vector<std::uint8_t> pixels;
  while (input.remaining_bytes() > 0 && pixels.size() < rowBytes * height) {
    const std::size_t length = input.ConsumeIntegralInRange(1, 64);
    pixels.insert(pixels.end(), length, input.ConsumeIntegral<std::uint8_t>());
    if (pixels.size() < rowBytes || !input.ConsumeBool()) continue;
    for (std::size_t left = length * rowBytes / 4; left > 0; --left) {
      pixels.push_back(pixels[pixels.size() - rowBytes]);
    }
  }
  pixels.resize(rowBytes * height);
  return TavImage::FromPixels(format, width, height, pixels, xDpi, yDpi);
}

// Making a page hundreds of times larger is legal, and would only use up the fuzzer's time.
void LimitEnlargement(ScalingFilter& scaling) {
  scaling.SetScaleFactor(std::min<double>(scaling.GetScaleFactor(), 4));
  scaling.SetPageResolution(std::min<double>(scaling.GetPageResolution(), 60));
  if (scaling.GetPageWidth().GetUnit() != TavIpDistanceUnit::Pixels) {
    scaling.SetPageWidth({1, TavIpDistanceUnit::Inches});
  }
}

void Run(FuzzedDataProvider& input) {
  const auto filter = AnyFilter(input);
  if (auto* scaling = dynamic_cast<ScalingFilter*>(filter.get())) LimitEnlargement(*scaling);
  TavIpFilterProcessor processor;
  processor.GetFilterList().Add(filter);
  const auto page = AnyPage(input);
  const auto before = page->GetPixels(page->GetColorFormat());
  try {
    const TavIpImageResult result = processor.Run(*page);
    if (result.GetImage()) result.GetImage()->GetPixels(result.GetImage()->GetColorFormat());
  } catch (const TavException&) {
    // A stated failure.
  }
  if (page->GetPixels(page->GetColorFormat()) != before) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TavIpLib::KitUser kit;
  FuzzedDataProvider input(data, size);
  Run(input);
  if (Ostrem::CountImages() + Ostrem::CountRois() + TavmGetLivePageCount() + GlobalBlockCount() !=
      0) {
    std::abort();
  }
  return 0;
}
