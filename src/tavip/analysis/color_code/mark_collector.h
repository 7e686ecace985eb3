#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace TavIpLib {

// A run of mark pixels. `right` is the first column beyond it; see PackColor for `color`.
struct LINE_SEGMENT {
  int row = 0;
  int left = 0;
  int right = 0;
  std::uint32_t color = 0;
};

// `right` and `bottom` are the first column and row beyond the mark.
struct COLOR_MARK {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  std::uint32_t color = 0;
  std::int64_t pixelCount = 0;  // A run that joins several marks counts once for each.
};

// Halves the sum of each channel of two packed colours, rounding down.
constexpr std::uint32_t AverageColor(std::uint32_t a, std::uint32_t b) {
  return (a & b) + (((a ^ b) & 0xFEFEFE) >> 1);
}

// In pixels, none of them negative.
struct MarkSizes {
  int minWidth = 10;
  int minHeight = 10;
  int mergingX = 10;  // The widest gap that a mark grows across.
  int mergingY = 10;
};

// Grows the runs of a page into rectangular marks, in time that is linear in their number.
class MarkCollector {
 public:
  explicit MarkCollector(const MarkSizes& sizes) : m_sizes(sizes) {}

  // Rows come from top to bottom, and the runs of each from left to right.
  void AddRow(int row, std::span<const LINE_SEGMENT> segments);

  // The marks that are large enough, in the order in which they began.
  std::vector<COLOR_MARK> Finish();

 private:
  struct Mark : COLOR_MARK {
    std::uint64_t serial = 0;
  };

  void CloseMarksOutOfReach(int row);
  void Close(const Mark& mark);
  bool EndsBefore(const Mark& mark, const LINE_SEGMENT& segment) const;
  bool StartsAfter(const Mark& mark, const LINE_SEGMENT& segment) const;
  Mark Join(const LINE_SEGMENT& segment, std::span<Mark> touched);

  MarkSizes m_sizes;
  std::vector<Mark> m_open;   // Those that can still grow, from left to right.
  std::vector<Mark> m_swept;  // The same while a row is added.
  std::vector<Mark> m_closed;
  std::uint64_t m_nextSerial = 0;
};

}  // namespace TavIpLib
