/*
 * Turns a page by a fixed or a detected turn and mirrors it on request. Run settles the turn
 * first, asking DetectTurn only in AutoDetect mode, then reports it and combines it with the
 * mirror setting into one orientation for the transformer. The detector's codes and RotationMode
 * are separate numberings, and TurnFor links them.
 */
#include <tavip/analysis/orientation/detect_rotation.h>
#include <tavip/analysis/orientation/rotation.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/value_checks.h>
#include <tavip/platform/imaging/transformer.h>

namespace Tavrenna::TavIp {

TAVIP_ENUM_NAMES(RotationMode, None, Clockwise, CounterClockwise, Rotate180, AutoDetect)
TAVIP_ENUM_NAMES(RotationAutoDetect, None, PortraitOnly, LandscapeOnly)

namespace {

// A cast would not do: the numbers agree for 2 and 3, but code 1 (upright) would become Clockwise
// and code 4 (clockwise) AutoDetect.
RotationMode TurnFor(int orientationCode) {
  switch (orientationCode) {
    case TavIpLib::kTurnCounterClockwise:
      return RotationMode::CounterClockwise;
    case TavIpLib::kUpsideDown:
      return RotationMode::Rotate180;
    case TavIpLib::kTurnClockwise:
      return RotationMode::Clockwise;
    default:
      return RotationMode::None;
  }
}

TavOrientation OrientationFor(RotationMode turn, bool mirror) {
  switch (turn) {
    case RotationMode::Clockwise:
      return mirror ? TavOrientation::ClockwiseMirrored : TavOrientation::Clockwise;
    case RotationMode::CounterClockwise:
      return mirror ? TavOrientation::CounterClockwiseMirrored : TavOrientation::CounterClockwise;
    case RotationMode::Rotate180:
      return mirror ? TavOrientation::Rotate180Mirrored : TavOrientation::Rotate180;
    default:
      return mirror ? TavOrientation::Mirrored : TavOrientation::Unchanged;
  }
}

}  // namespace

void Rotation::SetMode(RotationMode value) {
  SetLocked(m_Mode, Defined(value));
}

void Rotation::SetAutoDetect(RotationAutoDetect value) {
  SetLocked(m_AutoDetect, Defined(value));
}

const PropertyTable<Rotation>& Rotation::Properties() {
  using Self = Rotation;
  static const PropertyTable<Self> table(
      XmlLayout::kByName,
      {TAVIP_PROPERTY(Mode), TAVIP_PROPERTY(AutoDetect), TAVIP_PROPERTY(Mirror)});
  return table;
}

bool Rotation::CanProcessColorFormat(ColorFormat format) const {
  // Has to come first, as an 8-bit palette page with one sample per pixel would otherwise pass for
  // grey below.
  if (format.Photometric == TavPhotometric::Palette) return false;
  if (format.BitsPerSample == 1) return format.SamplesPerPixel == 1;
  return format.BitsPerSample == 8 && (format.SamplesPerPixel == 1 || format.SamplesPerPixel == 3);
}

ColorFormat Rotation::GetPreferredColorFormat(ColorFormat format) const {
  return format.BitsPerSample == 1 ? ColorFormat::BlackWhite0 : ColorFormat::Rgb;
}

FilterOutput Rotation::Run(TavmImage& image, TavIpResult& result, bool) {
  const RotationMode turn = m_Mode == RotationMode::AutoDetect ? DetectTurn(image, result) : m_Mode;
  // Added before the early return, so that a page left as it is reports its turn of 0 too.
  result.Add("RotationResult", static_cast<int>(turn));

  const TavOrientation orientation = OrientationFor(turn, m_Mirror);
  // No turn and no mirroring means no new image. With the mirror set, a turn of None gives
  // Mirrored and still makes a copy.
  if (orientation == TavOrientation::Unchanged) return nullptr;
  TavImaging::TavImageTransformer transformer;
  transformer.SetOrientation(orientation);
  return image.Clone(transformer);
}

RotationMode Rotation::DetectTurn(const TavmImage& image, TavIpResult& result) const {
  TavIpLib::CDetectImageRotation detector;
  // The cast relies on RotationAutoDetect having the same values as kDetectPortLand, kPortraitOnly
  // and kLandscapeOnly: 0, 1 and 2. Change them together.
  detector.Init({static_cast<int>(m_AutoDetect), /*debug=*/false});
  int orientation = TavIpLib::kUpright;
  if (detector.DetectImageRotation(image.GetTavmPageHandle(), &orientation) < 0) Fail();

  result.Add("ScorePortLand", detector.GetScorePortLand());
  result.Add("Score180Degree", detector.GetScore180Degree());
  return TurnFor(orientation);
}

}  // namespace Tavrenna::TavIp
