#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>

// The class has to name itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Tavrenna::TavIp {

class [[deprecated(
    "This filter is no longer supported. Use Scaling filter (color version) "
    "instead.")]] BinaryScaling;

// Scales a bitonal page, by a whole percentage, to fit Width x Height; it keeps its proportions and
// its resolution. Fails when a side would be outside 1 to 32767 pixels. No regions and no results.
class BinaryScaling final : public BitonalFilter<BinaryScaling> {
 public:
  static constexpr std::string_view ClassName = "BinaryScaling";

  BinaryScaling() : BitonalFilter(Regions::kNone) {}

  // Above 0; 8 1/2 by 11 inches by default.
  TavIpDistance GetWidth() const { return Locked(m_Width); }
  void SetWidth(TavIpDistance value);
  TavIpDistance GetHeight() const { return Locked(m_Height); }
  void SetHeight(TavIpDistance value);

  // In place of the above: stretches the side with the lower resolution up to that of the other,
  // which makes the pixels square. Off by default.
  bool GetResolutionAlignment() const { return Locked(m_ResolutionAlignment); }
  void SetResolutionAlignment(bool value) { SetLocked(m_ResolutionAlignment, value); }

  static const PropertyTable<BinaryScaling>& Properties();

 private:
  FilterOutput Run(OstremImage& image, TavIpResult& result, bool allowModify) override;
  int PercentFor(int targetSize, int size) const;

  TavIpDistance m_Width{"8 1/2\""};
  TavIpDistance m_Height{"11\""};
  bool m_ResolutionAlignment = false;
};

}  // namespace Tavrenna::TavIp

#pragma GCC diagnostic pop
