#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <tavip/platform/imaging/barcode_type.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

// A barcode that was found on a page.
struct Barcode {
  std::string Text;
  TavBarcodeType Type = TavBarcodeType::None;
  // The upright rectangle around it, in pixels of the page.
  int PosX = 0;
  int PosY = 0;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Data;  // The content as bytes, before any character set is applied.
  int Confidence = 0;              // 1 to 100.
  // Its own top left, top right, bottom right and bottom left corner, and its own size. These count
  // pixels of the bitmap that was read, which may be an enlarged copy of the page.
  Point Point1;
  Point Point2;
  Point Point3;
  Point Point4;
  int BarcodeHeight = 0;
  int BarcodeWidth = 0;

  Rectangle GetRectangle() const { return {PosX, PosY, Width, Height}; }
  // "Code128 {X=1,Y=2,Width=3,Height=4} the text"
  std::string ToString() const;
};

using BarcodeList = std::vector<Barcode>;

}  // namespace Tavrenna
