#include <cmath>

#include <tavip/platform/imaging/transformer.h>
#include <tavip/platform/page/page_operations.h>

namespace Tavrenna::TavImaging {
namespace {

ChannelTones TonesOf(BrightnessContrast value) {
  return {value.Red, value.Green, value.Blue};
}

Reorientation ReorientationOf(TavOrientation orientation) {
  switch (orientation) {
    case TavOrientation::Unchanged:
      return {};
    case TavOrientation::Clockwise:
      return {.swapAxes = true, .flipLeftRight = true};
    case TavOrientation::Rotate180:
      return {.flipLeftRight = true, .flipTopBottom = true};
    case TavOrientation::CounterClockwise:
      return {.swapAxes = true, .flipTopBottom = true};
    case TavOrientation::Mirrored:
      return {.flipLeftRight = true};
    case TavOrientation::ClockwiseMirrored:
      return {.swapAxes = true};
    case TavOrientation::Rotate180Mirrored:
      return {.flipTopBottom = true};
    case TavOrientation::CounterClockwiseMirrored:
      return {.swapAxes = true, .flipLeftRight = true, .flipTopBottom = true};
  }
  throw PageException(ERR_BAD_ARGUMENT);
}

int ScaledLength(int length, Rational factor) {
  const double scaled = std::round(length * static_cast<double>(factor));
  if (scaled < 1 || scaled > kMaxPageSide) throw PageException(kTavmErrBadSize);
  return static_cast<int>(scaled);
}

std::int32_t ScaledResolution(std::int32_t packed, Rational factor) {
  const auto dpi = static_cast<double>(Rational::FromPackInt(packed));
  return Rational(dpi * static_cast<double>(factor)).RationalToPackInt();
}

TavmPagePtr Scale(Raster page, const Scaling& scale) {
  page.xResolution = ScaledResolution(page.xResolution, scale.X);
  page.yResolution = ScaledResolution(page.yResolution, scale.Y);
  return ResizePage(page, ScaledLength(page.width, scale.X), ScaledLength(page.height, scale.Y),
                    scale.Smoothing);
}

}  // namespace

TavmPagePtr TavImageTransformer::Apply(const TavmPageStruct* page) const {
  TavmPagePtr result;
  const auto current = [&] { return ViewPage(result ? result.get() : page); };
  ThrowIfFailed(CatchStatus([&] {
    if (m_scale.X != Rational(1) || m_scale.Y != Rational(1)) result = Scale(current(), m_scale);

    if (m_threshold) {
      result = Binarize(current(), {.type = static_cast<int>(m_threshold->Algorithm),
                                    .mode = static_cast<int>(m_threshold->Mode),
                                    .brightness = MeanTone(TonesOf(m_brightness)),
                                    .contrast = MeanTone(TonesOf(m_contrast)),
                                    .dither = m_dither});
    } else if (m_brightness != BrightnessContrast() || m_contrast != BrightnessContrast()) {
      result = AdjustTones(current(), TonesOf(m_brightness), TonesOf(m_contrast));
    }

    if (m_orientation != TavOrientation::Unchanged) {
      result = ReorientPage(current(), ReorientationOf(m_orientation));
    }
    if (!result) result = CopyToPage(current());
  }));
  return result;
}

}  // namespace Tavrenna::TavImaging
