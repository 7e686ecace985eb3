// A run joins all open marks within reach into one, so any two open marks lie further apart
// sideways than the merging distance. They therefore have an order from left to right, those that
// a run touches are neighbours in it, and one sweep matches a whole row against them.
#include <algorithm>

#include <tavip/analysis/color_code/mark_collector.h>

namespace TavIpLib {
namespace {

COLOR_MARK MarkOf(const LINE_SEGMENT& run) {
  return {run.left, run.row, run.right, run.row + 1, run.color, run.right - run.left};
}

void Absorb(COLOR_MARK& mark, const COLOR_MARK& other) {
  mark.left = std::min(mark.left, other.left);
  mark.top = std::min(mark.top, other.top);
  mark.right = std::max(mark.right, other.right);
  mark.bottom = std::max(mark.bottom, other.bottom);
  mark.color = AverageColor(mark.color, other.color);
  mark.pixelCount += other.pixelCount;
}

}  // namespace

void MarkCollector::AddRow(int row, std::span<const LINE_SEGMENT> segments) {
  if (segments.empty()) return;
  CloseMarksOutOfReach(row);

  m_swept.clear();
  auto next = m_open.begin();
  for (const LINE_SEGMENT& segment : segments) {
    while (next != m_open.end() && !StartsAfter(*next, segment)) m_swept.push_back(*next++);
    auto touched = m_swept.end();
    while (touched != m_swept.begin() && !EndsBefore(touched[-1], segment)) --touched;

    const Mark joined = Join(segment, {touched, m_swept.end()});
    m_swept.erase(touched, m_swept.end());
    m_swept.push_back(joined);
  }
  m_swept.insert(m_swept.end(), next, m_open.end());
  m_open.swap(m_swept);
}

std::vector<COLOR_MARK> MarkCollector::Finish() {
  for (const Mark& mark : m_open) Close(mark);
  m_open.clear();
  std::ranges::sort(m_closed, {}, &Mark::serial);
  return {m_closed.begin(), m_closed.end()};
}

void MarkCollector::CloseMarksOutOfReach(int row) {
  std::erase_if(m_open, [&](const Mark& mark) {
    const bool outOfReach = row - mark.bottom > m_sizes.mergingY;
    if (outOfReach) Close(mark);
    return outOfReach;
  });
}

void MarkCollector::Close(const Mark& mark) {
  if (mark.right - mark.left >= m_sizes.minWidth && mark.bottom - mark.top >= m_sizes.minHeight) {
    m_closed.push_back(mark);
  }
}

bool MarkCollector::EndsBefore(const Mark& mark, const LINE_SEGMENT& segment) const {
  return segment.left - mark.right > m_sizes.mergingX;
}

bool MarkCollector::StartsAfter(const Mark& mark, const LINE_SEGMENT& segment) const {
  return mark.left - segment.right > m_sizes.mergingX;
}

// The oldest mark lives on. The order matters because colours are averaged pair by pair.
MarkCollector::Mark MarkCollector::Join(const LINE_SEGMENT& segment, std::span<Mark> touched) {
  const COLOR_MARK run = MarkOf(segment);
  if (touched.empty()) return {run, m_nextSerial++};

  if (touched.size() > 1) std::ranges::sort(touched, {}, &Mark::serial);
  for (Mark& mark : touched) Absorb(mark, run);
  for (const Mark& younger : touched.subspan(1)) Absorb(touched.front(), younger);
  return touched.front();
}

}  // namespace TavIpLib
