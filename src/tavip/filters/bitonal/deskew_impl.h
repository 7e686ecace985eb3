// One run of a Deskew filter. The kit measures every page; it also straightens the bitonal ones,
// and the page model rotates the others. Internal. Angles are in degrees, and a positive one is a
// clockwise skew, so rotating by it turns the page anticlockwise.
#pragma once

#include <tavip/filters/bitonal/deskew.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/kit/api/geometry.h>

namespace Tavrenna::TavIp {

class DeskewImpl {
 public:
  explicit DeskewImpl(const Deskew& filter) : m_Filter(filter) {}
  virtual ~DeskewImpl() = default;

  FilterOutput RunFilter(TavIpImage& image, TavIpResult& result) const;

 protected:
  virtual FilterOutput DoDetectAndDeskew(TavIpImage& image, TavIpResult& result) const = 0;
  virtual double DoDetectAngle(TavIpImage& image, TavIpResult& result) const = 0;
  FilterOutput DoRotateImage(TavIpImage& image) const;

  void InitSkewMeasure(Ostrem::tag_SKEWMEAS& params, bool measureOnly) const;
  double GetImageSkew(const OstremImage& image) const;
  double GetImageSkew(TavIpImage& image) const;

  // Measures and straightens in one; no image for a page that is straight.
  FilterOutput DeskewImageEx(const OstremImage& image, double& angle) const;
  FilterOutput RotateImage(TavIpImage& image, double angle) const;

  double GetRotateAngleFromFilterSettings() const { return -m_Filter.GetFixedAngle(); }
  bool IsSkewAngleAcceptable(double angle) const;
  static void StoreFilterResult(TavIpResult& result, double angle);

 private:
  const Deskew& m_Filter;
};

class BinaryDeskewImpl final : public DeskewImpl {
 public:
  using DeskewImpl::DeskewImpl;

 private:
  FilterOutput DoDetectAndDeskew(TavIpImage& image, TavIpResult& result) const override;
  double DoDetectAngle(TavIpImage& image, TavIpResult& result) const override;
};

class ColorDeskewImpl final : public DeskewImpl {
 public:
  using DeskewImpl::DeskewImpl;

 private:
  FilterOutput DoDetectAndDeskew(TavIpImage& image, TavIpResult& result) const override;
  double DoDetectAngle(TavIpImage& image, TavIpResult& result) const override;
};

}  // namespace Tavrenna::TavIp
