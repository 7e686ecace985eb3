// Reading pixels in another format than they are stored in.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <tavip/platform/page/pixel_codec.h>
#include <tavip/platform/page/raster.h>

namespace Tavrenna {

// Delivers stretches of the rows of a raster in any supported format. Each pixel takes the nearest
// value by itself, so grey levels below 128 become black in a bitonal format.
class AreaReader {
 public:
  // Throws PageException for a format that is not supported.
  AreaReader(const Raster& source, PageFormat format, Color fill = Color::White);

  // What the values mean when the format has a palette: the source's own colours where they fit,
  // else a ramp for a grey source and the standard palette for a coloured one.
  const TavmColorMap& Palette() const { return m_palette; }

  // Writes `width` pixels of row y from column `left` on, the fill colour where they lie outside
  // the source. The rest of the last byte becomes zero.
  void ReadRow(std::int64_t left, std::int64_t y, int width, std::uint8_t* target);

 private:
  void ChoosePalette();
  void BuildTable();
  PixelValue Encode(Color color) const;

  void Fill(std::uint8_t* target, int count);
  void Convert(const std::uint8_t* row, int x, int count, std::uint8_t* target);
  void ConvertToBytes(const std::uint8_t* row, int x, int count, std::uint8_t* target);
  void ConvertColors(const std::uint8_t* pixels, int count, std::uint8_t* target) const;
  void LookUp(const std::uint8_t* values, int count, std::uint8_t* target) const;

  Raster m_source;
  PageFormat m_format;
  TavmColorMap m_palette;
  bool m_keepsValues = false;
  PixelValue m_fill{};
  // By the value of a one-sample source, or by the grey level of a colour that is to become grey.
  std::array<PixelValue, 256> m_table{};
  std::vector<std::uint8_t> m_values;
  std::vector<std::uint8_t> m_packed;
};

}  // namespace Tavrenna
