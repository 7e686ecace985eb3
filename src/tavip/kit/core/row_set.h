// Sparse images that serve as masks: any row may be absent, and then counts as white.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <tavip/kit/core/image_record.h>

namespace Ostrem {

struct tag_ROWSET {
  tag_IMAGEREC image;                     // a copy of the record that the set was made for
  std::vector<const std::uint8_t*> rows;  // null or image.stride bytes, which the caller owns

  const std::uint8_t* Row(int y) const {
    return y >= 0 && y < std::ssize(rows) ? rows[y] : nullptr;
  }
};

// A set with every row absent, or null when there is not enough memory.
std::unique_ptr<tag_ROWSET> NewRowSet(const tag_IMAGEREC& image);

inline void FreeRowSet(std::unique_ptr<tag_ROWSET>& set) {
  set.reset();
}

// Keeps only the black that is black in the set too. Returns 1.
int OrRowSet(tag_IMAGEREC& image, const tag_ROWSET& set);

// Removes the black that is black in the set too. Returns 1.
int OrNotRowSet(tag_IMAGEREC& image, const tag_ROWSET& set);

// OrRowSet for `byteCount` bytes that stand for row `y`; tells whether any black is left.
// Without a set it changes nothing and answers true.
bool MaskRowWithSet(std::uint8_t* row, const tag_ROWSET* set, int y, int byteCount);

}  // namespace Ostrem
