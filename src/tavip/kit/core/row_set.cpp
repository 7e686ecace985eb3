/*
 * Applies sparse masks to bitonal rows. White is a set bit, so OR can remove black but never add
 * it. The sets only point to their mask rows, which must outlive them.
 */
#include <algorithm>
#include <new>

#include <tavip/kit/core/bit_row.h>
#include <tavip/kit/core/row_set.h>

namespace Ostrem {

std::unique_ptr<tag_ROWSET> NewRowSet(const tag_IMAGEREC& image) {
  try {
    auto set = std::make_unique<tag_ROWSET>();
    set->image = image;
    set->rows.resize(std::max(image.height, 0));
    return set;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int OrRowSet(tag_IMAGEREC& image, const tag_ROWSET& set) {
  for (int y = 0; y < image.height; ++y) MaskRowWithSet(image.Row(y), &set, y, image.stride);
  return 1;
}

int OrNotRowSet(tag_IMAGEREC& image, const tag_ROWSET& set) {
  const int byteCount = std::min(image.stride, set.image.stride);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* mask = set.Row(y);
    if (!mask) continue;
    std::uint8_t* row = image.Row(y);
    // Row 0x0F with mask 0x3C becomes 0x0F | 0xC3 = 0xCF: black stays only where the mask is
    // white.
    for (int i = 0; i < byteCount; ++i) row[i] |= ~mask[i];
  }
  return 1;
}

bool MaskRowWithSet(std::uint8_t* row, const tag_ROWSET* set, int y, int byteCount) {
  if (!set) return true;
  const std::uint8_t* mask = set->Row(y);
  const int maskedBytes = mask ? std::min(byteCount, set->image.stride) : 0;
  // Loses a bit wherever a masked byte still has black, so one comparison at the end answers for
  // the row.
  std::uint8_t whiteEverywhere = kWhiteByte;
  for (int i = 0; i < maskedBytes; ++i) {
    row[i] |= mask[i];
    whiteEverywhere &= row[i];
  }
  // Bytes beyond the mask, or the whole row when it is absent, count as masked with white.
  std::fill(row + maskedBytes, row + byteCount, kWhiteByte);
  return whiteEverywhere != kWhiteByte;
}

}  // namespace Ostrem
