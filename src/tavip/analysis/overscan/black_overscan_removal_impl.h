// One run of the BlackOverscanRemoval filter, whose lock the caller holds. Internal.
#pragma once

#include <tavip/analysis/overscan/black_overscan_removal.h>
#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/tavm_image.h>

namespace Tavrenna::TavIp {

class BlackOverscanRemovalImpl {
 public:
  explicit BlackOverscanRemovalImpl(const BlackOverscanRemoval& filter) : m_Filter(filter) {}
  virtual ~BlackOverscanRemovalImpl() = default;

  FilterOutput Run(TavIpImage& image, TavIpResult& result);

 protected:
  // Whitens the borders of `image` and notes their widths in m_Margins.
  void CleanBorders(OstremImage& image, TavIpLib::ZrmBorderParams* outlines = nullptr);

  ImageRECT m_Margins;

 private:
  virtual FilterOutput DoRemoveBlackOverscan(TavIpImage& image) = 0;
  virtual FilterOutput DoClearBlackOverscan(TavIpImage& image) = 0;

  FilterOutput RunMode(TavIpImage& image);

  const BlackOverscanRemoval& m_Filter;
};

// The kit does all the work on a bitonal page.
class BinaryBlackOverscanRemovalImpl final : public BlackOverscanRemovalImpl {
 public:
  using BlackOverscanRemovalImpl::BlackOverscanRemovalImpl;

 private:
  FilterOutput DoRemoveBlackOverscan(TavIpImage& image) override;
  FilterOutput DoClearBlackOverscan(TavIpImage& image) override;

  std::unique_ptr<OstremImage> CleanedCopy(TavIpImage& image);
};

// The kit finds the borders on a bitonal copy, and they are then taken off the page itself.
class ColorBlackOverscanRemovalImpl final : public BlackOverscanRemovalImpl {
 public:
  using BlackOverscanRemovalImpl::BlackOverscanRemovalImpl;

 private:
  FilterOutput DoRemoveBlackOverscan(TavIpImage& image) override;
  FilterOutput DoClearBlackOverscan(TavIpImage& image) override;

  void FindBorders(TavmImage& page, TavIpLib::ZrmBorderParams* outlines = nullptr);
};

}  // namespace Tavrenna::TavIp
