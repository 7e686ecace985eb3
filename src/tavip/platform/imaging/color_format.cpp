#include <tavip/platform/imaging/color_format.h>

namespace Tavrenna {

std::string ToString(TavPhotometric photometric) {
  switch (photometric) {
    case TavPhotometric::White0:
      return "White0";
    case TavPhotometric::White1:
      return "White1";
    case TavPhotometric::Rgb:
      return "Rgb";
    case TavPhotometric::Palette:
      return "Palette";
    case TavPhotometric::Cmyk:
      return "Cmyk";
    case TavPhotometric::Bgr:
      return "Bgr";
  }
  return std::to_string(static_cast<int>(photometric));
}

std::string ColorFormat::ToString() const {
  return std::to_string(SamplesPerPixel) + 'x' + std::to_string(BitsPerSample) + ' ' +
         Tavrenna::ToString(Photometric);
}

}  // namespace Tavrenna
