#pragma once

#include <cstddef>
#include <vector>

namespace Tavrenna {

// Call on a new pixel buffer before writing to it. Fresh memory is handed out 4 KB at a time, on
// first touch, and for a colour page those thousands of faults take longer than most filters do;
// this asks the system for 2 MB at a time. Only a hint: it cannot fail, and ignores small buffers.
void AdviseHugePages(void* buffer, std::size_t size);

// So many zeros, in a buffer that had this advice.
template <typename Element>
std::vector<Element> LargeVector(std::size_t count) {
  std::vector<Element> elements;
  elements.reserve(count);
  AdviseHugePages(elements.data(), count * sizeof(Element));
  elements.resize(count);
  return elements;
}

}  // namespace Tavrenna
