/*
 * Replaces the colours in a map of spheres by passing the page and a flat list of records to the
 * DWE routine. Run checks the format, leaves early for an empty map, has RecordsOf flatten the
 * entries and lets ApplyBitmapOperation run the call. It uses the map without a null test, which
 * relies on SetColorMap refusing null.
 */
#include <vector>

#include <tavip/analysis/color_dropout/color_dropout.h>
#include <tavip/framework/bitmap_operation.h>
#include <tavip/framework/trace.h>
#include <tavip/framework/value_checks.h>

namespace Tavrenna::TavIp {
namespace {

using Records = std::vector<TavDWE::DWEDropoutColor>;

// None when there is no memory for them.
Records RecordsOf(const ColorMap& map) {
  Records records;
  // All the space is reserved here, under CatchStatus, so the push_back calls below need not grow
  // the vector.
  if (CatchStatus([&] { records.reserve(map.GetCount()); }) < 0) {
    TraceError(" Error: ColorDropout - cannot allocate memory for dropout color list, size: {0}",
               map.GetCount());
    return records;
  }
  // Map order is kept, since the first of two overlapping spheres decides. The magnitude is 1 to
  // 255, so it fits in the byte.
  for (const auto& [sphere, replacement] : map) {
    const Color centre = sphere.GetColor();
    records.push_back({centre.R, centre.G, centre.B,
                       static_cast<std::uint8_t>(sphere.GetMagnitude()), replacement.R,
                       replacement.G, replacement.B});
  }
  return records;
}

}  // namespace

void ColorDropout::SetColorMap(std::shared_ptr<ColorMap> value) {
  SetLocked(m_ColorMap, NotNull(std::move(value)));
}

const PropertyTable<ColorDropout>& ColorDropout::Properties() {
  using Self = ColorDropout;
  static const PropertyTable<Self> table(XmlLayout::kByName, {TAVIP_PROPERTY(ColorMap)});
  return table;
}

FilterOutput ColorDropout::Run(TavmImage& image, TavIpResult&, bool) {
  if (!CanProcessColorFormat(image.GetColorFormat())) {
    TraceError(" Error: ColorDropout - unsupported ColorFormat {0}",
               image.GetColorFormat().ToString());
    return nullptr;
  }
  if (m_ColorMap->GetCount() == 0) {
    Trace(" ColorDropout - color map is empty");
    return nullptr;
  }
  const Records records = RecordsOf(*m_ColorMap);
  // The map had entries, so an empty list means that the reservation failed, which RecordsOf has
  // traced.
  if (records.empty()) return nullptr;

  return ApplyBitmapOperation(image, ClassName, [&](const Bitmap& bitmap, GlobalHandle* result) {
    return TavmDWEColorDropout(bitmap.GetScan0(), bitmap.GetStride(), bitmap.GetWidth(),
                               bitmap.GetHeight(), records.data(), static_cast<int>(records.size()),
                               result);
  });
}

}  // namespace Tavrenna::TavIp
