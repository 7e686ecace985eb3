/*
 * Rescales a page, or only restates its resolution, in one of five modes. RunFilter builds a
 * ColorScalingImpl for a single run, and its base class picks the operation from the filter's
 * mode. Apart from ChangeResolution, which keeps the pixels, an operation works out a factor for
 * each axis and has the image transformer make a scaled copy. The resolution is written onto the
 * copy last, and a null output means that there was nothing to change.
 */
#include <algorithm>
#include <cmath>

#include <tavip/analysis/scaling/scaling_filter.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/value_checks.h>
#include <tavip/platform/imaging/transformer.h>
#include <tavip/platform/runtime/rounding.h>

namespace Tavrenna::TavIp {

TAVIP_ENUM_NAMES(ScalingMode, ScaleToSize, ScaleToResolution, ScaleWithCoefficient,
                 ResolutionAlignment, ChangeResolution)

namespace {

// One run of the filter: an operation for each mode.
class ScalingImpl {
 public:
  explicit ScalingImpl(const ScalingFilter& filter) : m_filter(filter) {}
  virtual ~ScalingImpl() = default;

  FilterOutput Run() const {
    switch (m_filter.GetMode()) {
      case ScalingMode::ScaleToSize:
        return ScaleToSize();
      case ScalingMode::ScaleToResolution:
        return ScaleToResolution(m_filter.GetPageResolution());
      case ScalingMode::ScaleWithCoefficient:
        return ScaleWithCoefficient(m_filter.GetScaleFactor());
      case ScalingMode::ResolutionAlignment:
        return AlignResolutions();
      case ScalingMode::ChangeResolution:
        return ChangeResolution(m_filter.GetPageResolution());
    }
    // SetMode does no range check of its own, so a mode outside the enumeration falls through the
    // switch and ends here.
    throw TavFilterException(m_filter.GetName());
  }

 protected:
  const ScalingFilter& m_filter;

 private:
  virtual FilterOutput ScaleToSize() const = 0;
  virtual FilterOutput ScaleToResolution(Rational dpi) const = 0;
  virtual FilterOutput ScaleWithCoefficient(double factor) const = 0;
  virtual FilterOutput AlignResolutions() const = 0;
  virtual FilterOutput ChangeResolution(Rational dpi) const = 0;
};

// Scales pages of the page model through the image transformer.
class ColorScalingImpl final : public ScalingImpl {
 public:
  // The resolutions come from the source image, while m_page refers to the image obtained for this
  // filter. Neither the filter nor the page is owned, so both must outlive this object.
  ColorScalingImpl(const ScalingFilter& filter, TavIpImage& image)
      : ScalingImpl(filter),
        m_page(static_cast<TavmImage&>(image.GetImageForFilter(filter))),
        m_xResolution(image.GetSourceImage().GetXResolution()),
        m_yResolution(image.GetSourceImage().GetYResolution()) {}

 private:
  FilterOutput ScaleToSize() const override {
    const auto width = static_cast<float>(m_filter.GetPageWidth().ToPixels(m_xResolution));
    const auto height = static_cast<float>(m_filter.GetPageHeight().ToPixels(m_yResolution));
    // The smaller ratio keeps the proportions and lets both sides fit. At 300 dpi the default 8
    // 1/2 by 11 inches is 2550 by 3300 pixels, so a page of 5100 by 3300 gets min(0.5, 1) = 0.5
    // and becomes 2550 by 1650.
    const float factor = std::min(width / m_page.GetWidth(), height / m_page.GetHeight());
    return WithResolution(Scale(factor, factor), m_xResolution, m_yResolution);
  }

  FilterOutput ScaleToResolution(Rational dpi) const override {
    // Each axis has its own factor, which keeps the size in inches: 200 by 100 dpi brought to 300
    // gives factors of 1.5 and 3.
    const auto wanted = static_cast<double>(dpi);
    return WithResolution(Scale(wanted / XDpi(), wanted / YDpi()), dpi, dpi);
  }

  FilterOutput ScaleWithCoefficient(double factor) const override {
    // The resolution grows with the pixels, so the size in inches stays about the same. Halves go
    // to the even number: 75 dpi times 0.5 is 37.5 and becomes 38.
    return WithResolution(Scale(factor, factor), RoundHalfToEven(XDpi() * factor),
                          RoundHalfToEven(YDpi() * factor));
  }

  FilterOutput AlignResolutions() const override {
    // Compared after defaults are filled in, so a page that states neither resolution counts as
    // aligned.
    if (XDpi() == YDpi()) return nullptr;
    // The higher axis gets a factor of 1 and keeps its pixel count; at 200 by 100 dpi only the
    // height is doubled.
    return ScaleToResolution(ResolutionOrDefault(XDpi() > YDpi() ? m_xResolution : m_yResolution));
  }

  FilterOutput ChangeResolution(Rational dpi) const override {
    // Compares what the page states, not the defaults, so a page without a resolution still gets
    // one written.
    if (m_xResolution == dpi && m_yResolution == dpi) return nullptr;
    return WithResolution(m_page.Clone(), dpi, dpi);
  }

  double XDpi() const { return static_cast<double>(ResolutionOrDefault(m_xResolution)); }
  double YDpi() const { return static_cast<double>(ResolutionOrDefault(m_yResolution)); }

  std::unique_ptr<TavmImage> Scale(double xFactor, double yFactor) const {
    // One test covers both factors, since an infinity or NaN in either makes the product infinite
    // or NaN.
    if (!std::isfinite(xFactor * yFactor)) throw TavFilterException(m_filter.GetName());
    TavImaging::TavImageTransformer transformer;
    transformer.SetScale({Rational(xFactor), Rational(yFactor), m_filter.GetSmoothing()});
    return m_page.Clone(transformer);
  }

  static FilterOutput WithResolution(std::unique_ptr<TavmImage> page, Rational x, Rational y) {
    page->GetWritableImage().SetResolution(x, y);
    return page;
  }

  const TavmImage& m_page;
  Rational m_xResolution;  // As the page states them, so they may be missing.
  Rational m_yResolution;
};

}  // namespace

void ScalingFilter::SetPageWidth(TavIpDistance value) {
  SetLocked(m_PageWidth, Positive(value));
}

void ScalingFilter::SetPageHeight(TavIpDistance value) {
  SetLocked(m_PageHeight, Positive(value));
}

void ScalingFilter::SetScaleFactor(float value) {
  // NaN is refused as well, because the comparison is false for it.
  RequireInRange(value > 0);
  SetLocked(m_ScaleFactor, value);
}

void ScalingFilter::SetPageResolution(int value) {
  SetLocked(m_PageResolution, AtLeast(value, 1));
}

const PropertyTable<ScalingFilter>& ScalingFilter::Properties() {
  using Self = ScalingFilter;
  static const PropertyTable<Self> table(
      XmlLayout::kByName,
      {TAVIP_PROPERTY(Mode), TAVIP_PROPERTY(PageWidth), TAVIP_PROPERTY(PageHeight),
       TAVIP_PROPERTY(ScaleFactor), TAVIP_PROPERTY(PageResolution), TAVIP_PROPERTY(Smoothing)});
  return table;
}

FilterOutput ScalingFilter::RunFilter(TavIpImage& image, TavIpResult&) {
  // The implementation lives only for this call, so its references to the filter and the image
  // stay valid.
  return ColorScalingImpl(*this, image).Run();
}

}  // namespace Tavrenna::TavIp
