#include <tavip/filters/bitonal/deskew.h>
#include <tavip/filters/bitonal/deskew_impl.h>
#include <tavip/framework/value_checks.h>

namespace Tavrenna::TavIp {
namespace {

constexpr int kLargestSkew = 45;
constexpr int kFullTurn = 360;

bool IsBitonal(ColorFormat format) {
  return format == ColorFormat::BlackWhite0 || format == ColorFormat::BlackWhite1;
}

}  // namespace

TAVIP_ENUM_NAMES(DeskewMode, DetectAndDeskew, FixedAngle, DetectOnly)
TAVIP_ENUM_NAMES(DeskewDirection, Vertical, Horizontal, Both)
TAVIP_ENUM_NAMES(DeskewFeatures, Text, Image)
TAVIP_ENUM_NAMES(DeskewQuality, Fast, Good)

void Deskew::SetMode(DeskewMode value) {
  SetLocked(m_Mode, Defined(value));
}

void Deskew::SetDirection(DeskewDirection value) {
  SetLocked(m_Direction, Defined(value));
}

void Deskew::SetQuality(DeskewQuality value) {
  SetLocked(m_Quality, Defined(value));
}

void Deskew::SetAreaPercent(int value) {
  SetLocked(m_AreaPercent, InRange(value, 1, 100));
}

void Deskew::SetMinAngle(int value) {
  SetLocked(m_MinAngle, InRange(value, 0, kLargestSkew));
}

void Deskew::SetMaxAngle(int value) {
  SetLocked(m_MaxAngle, InRange(value, 1, kLargestSkew));
}

void Deskew::SetFixedAngle(double value) {
  SetLocked(m_FixedAngle, InRange(value, -kFullTurn, kFullTurn));
}

const PropertyTable<Deskew>& Deskew::Properties() {
  using Self = Deskew;
  static const PropertyTable<Self> table(
      XmlLayout::kInOrder,
      {TAVIP_PROPERTY(FillColor), TAVIP_PROPERTY(FixedAngle), TAVIP_PROPERTY(Quality),
       TAVIP_PROPERTY(Features), TAVIP_PROPERTY(Direction), TAVIP_PROPERTY(Mode),
       TAVIP_PROPERTY(RemoveShear), TAVIP_PROPERTY(AreaPercent), TAVIP_PROPERTY(MaxAngle),
       TAVIP_PROPERTY(MinAngle)});
  return table;
}

bool Deskew::CanProcessColorFormat(ColorFormat format) const {
  return IsBitonal(format) || format == ColorFormat::Gray8White0 ||
         format == ColorFormat::Gray8White1 || format == ColorFormat::Bgr;
}

ColorFormat Deskew::GetPreferredColorFormat(ColorFormat format) const {
  if (IsBitonal(format)) return ColorFormat::BlackWhite0;
  return format.ToPageFormat().IsGrey() ? ColorFormat::Gray8White1 : ColorFormat::Bgr;
}

FilterOutput Deskew::RunFilter(TavIpImage& image, TavIpResult& result) {
  if (image.IsImageBinary()) return BinaryDeskewImpl(*this).RunFilter(image, result);
  return ColorDeskewImpl(*this).RunFilter(image, result);
}

}  // namespace Tavrenna::TavIp
