// Deriving the edge sums of the tables in symbologies.h from their patterns.
#pragma once

#include <tavip/kit/barcode/symbologies.h>

namespace Ostrem {

// Adds `modules` to the one or two sums of which `element` is a part.
template <std::size_t kCount>
constexpr void AddToEdgeSums(EdgeSums<kCount>& sums, std::size_t element, std::uint32_t modules) {
  // The first element has no left neighbour and the last, at index kCount, no right one, so each
  // of these two counts in a single sum.
  if (element > 0) sums[element - 1] += modules;
  if (element < kCount) sums[element] += modules;
}

// A set bit is a wide element of two modules, a clear bit a narrow one of one, and the lowest bit
// is the last element. With six sums, pattern 0000011 has widths 1 1 1 1 1 2 2 and sums 2 2 2 2 3
// 4.
template <typename Table>
constexpr void InitWidthCodedEdgeSums(Table& table) {
  for (auto& entry : table) {
    entry.edgeSums = {};
    const std::size_t last = entry.edgeSums.size();
    for (std::size_t bit = 0; bit <= last; ++bit) {
      AddToEdgeSums(entry.edgeSums, last - bit, 1 + (entry.pattern >> bit & 1));
    }
  }
}

// Each bit is a module, 1 for a bar. Going from the last module back, every change of colour steps
// to the element before, so `endsInBar` must match the lowest bit or all elements shift by one.
// Pattern 0001101 has widths 3 2 1 1 and sums 5 3 2.
template <typename Table>
constexpr void InitModuleCodedEdgeSums(Table& table, int modules, bool endsInBar) {
  for (auto& entry : table) {
    entry.edgeSums = {};
    std::size_t element = entry.edgeSums.size();
    bool inBar = endsInBar;
    for (int bit = 0; bit < modules; ++bit) {
      const bool isBar = entry.pattern >> bit & 1;
      if (isBar != inBar) --element;
      inBar = isBar;
      AddToEdgeSums(entry.edgeSums, element, 1);
    }
  }
}

constexpr void InitCodabarEdgeSums(CodabarTable& table) {
  InitWidthCodedEdgeSums(table);
}

constexpr void InitCode39EdgeSums(Code39Table& table) {
  InitWidthCodedEdgeSums(table);
}

constexpr void InitCode128EdgeSums(Code128Table& table) {
  InitModuleCodedEdgeSums(table, kCode128Modules, /*endsInBar=*/false);
}

constexpr void InitCode93EdgeSums(Code93Table& table) {
  InitModuleCodedEdgeSums(table, kCode93Modules, /*endsInBar=*/false);
}

constexpr void InitEanEdgeSums(EanTable& table, bool endsInBar) {
  InitModuleCodedEdgeSums(table, kEanModules, endsInBar);
}

// Digits of sets A and B end in a bar, those of set C in a space.
constexpr void InitAllEanEdgeSums(EanSets& sets) {
  InitEanEdgeSums(sets.a, /*endsInBar=*/true);
  InitEanEdgeSums(sets.c, /*endsInBar=*/false);
  InitEanEdgeSums(sets.b, /*endsInBar=*/true);
}

}  // namespace Ostrem
