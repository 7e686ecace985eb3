// Grey pictures for the engine's readers, each with the way back to the bitmap it was made from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <tavip/platform/barcode/frame.h>
#include <tavip/platform/page/raster.h>
#include <tavip/platform/runtime/bitmap.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna {

// The pixel nearest to a point of the bitmap: the point rounded to whole coordinates.
Point NearestPixel(PlaneVector point);

class GreyView {
 public:
  // `area` lies inside the bitmap.
  GreyView(const Bitmap& bitmap, const Rectangle& area);

  // Each pixel the mean of the nine around it.
  GreyView Blurred() const;
  // Each pixel black or white, by a threshold that follows the paper.
  GreyView Thresholded() const;

  // These need a view whose pixels are the bitmap's own, and show what lies outside it as white.
  // Scan lines that run clockwise of the rows by `degrees`, `distance` pixels apart, cover the view
  // in this many lines.
  int ScanLineCount(double degrees, int distance) const;
  // Lines `first` to `first + count - 1` of them as the rows of a new view. It keeps only the part
  // of the lines that crosses this view, and a quiet zone beyond.
  GreyView ScanLines(double degrees, int distance, int first, int count) const;
  // The pixels of this view that those lines cross: from the first to the last of them all, and
  // on the longest one.
  struct ScanSpan {
    int covered = 0;
    int longest = 0;
  };
  ScanSpan MeasureScanLines(double degrees, int distance, int first, int count) const;
  // The cutout, upright and smoothly scaled.
  GreyView Cut(const Cutout& cutout) const;
  // The levels of `count` points of the bitmap, from `from` on by `step`: those of the pixels they
  // fall in.
  std::vector<std::uint8_t> LevelsAlong(PlaneVector from, PlaneVector step, int count) const;

  // Blackens the first and the last pixel, so that the ink is centred on the view.
  void MarkCorners() { m_levels.front() = m_levels.back() = 0; }
  // `area` lies inside the view.
  void Whiten(const Rectangle& area);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Rectangle Whole() const { return {0, 0, m_width, m_height}; }
  const std::uint8_t* Row(int y) const { return &m_levels[static_cast<std::size_t>(y) * m_width]; }
  Raster AsRaster() const { return {kGreyPage, m_width, m_height, Row(0), m_width}; }

  // Where a pixel of this view lies in the bitmap, whose pixels lie at whole coordinates; and where
  // a point of the bitmap lies in this view.
  Point ToBitmap(int x, int y) const;
  PlaneVector InBitmap(double x, double y) const;
  PlaneVector FromBitmap(PlaneVector point) const;

 private:
  GreyView(int width, int height);

  std::uint8_t* Row(int y) { return &m_levels[static_cast<std::size_t>(y) * m_width]; }
  void ReadLevels(const TavmPageStruct* page, const Rectangle& area);
  // Between the four pixels around a point.
  double LevelAt(PlaneVector point) const;

  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_levels;
  // In the bitmap: the first pixel, and the steps to the next column and to the next row.
  PlaneVector m_origin{0, 0};
  PlaneVector m_across{1, 0};
  PlaneVector m_down{0, 1};
};

}  // namespace Tavrenna
