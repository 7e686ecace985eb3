// Applying a slot of rules (rules.h) to an image.
//
// A pass judges every pixel on the image as it was before the pass, with white all around it, and
// then flips those that matched. The last row is never changed.
#pragma once

#include <cstdint>
#include <vector>

#include <tavip/kit/cleanup/morphology/rules.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

inline constexpr int kProgressMorphology = 68;

// The flags of a pass name bytes of the image that it leaves alone. Their low nine bits are a byte
// value to skip, so all-black bytes are skipped unless something else is asked for.
inline constexpr int kSkipBlackBytes = 0x000;
inline constexpr int kSkipWhiteBytes = 0x0FF;
inline constexpr int kSkipNoByteValue = 0x100;
// A byte that has one colour together with the pixel on either side. White overrides black.
inline constexpr int kSkipWhiteWindows = 0x200;
inline constexpr int kSkipBlackWindows = 0x400;
// A byte that has one colour together with the eight bytes around it.
inline constexpr int kSkipWhiteSurroundings = 0x1000;
inline constexpr int kSkipBlackSurroundings = 0x2000;

// One pass: 1 when a pixel was flipped, else 0. Slot 0 does nothing; any other that is not in use
// gives kErrBadArgument. After kErrCancelled or kErrNoMemory the image is unchanged.
ZrmResult ApplyRule(ImageHandle image, int slot, int flags);
ZrmResult ApplyRuleCore(tag_IMAGEREC& image, int slot, int flags);

// One pass over the bytes firstByte..lastByte of the rows firstRow..endRow - 1, flipping in each
// byte only the pixels of `flipMask`. Returns how many were flipped; kErrBadArgument for an image
// or a slot that is not in use.
ZrmResult ApplyRuleInRect(ImageHandle image, int slot, int firstByte, int lastByte, int firstRow,
                          int endRow, std::uint8_t flipMask, int flags);
ZrmResult ApplyRuleInRectCore(tag_IMAGEREC& image, int slot, int firstByte, int lastByte,
                              int firstRow, int endRow, std::uint8_t flipMask, int flags);

// How many pixels ApplyRuleInRectCore would flip with a full mask. The image stays as it is.
ZrmResult CountRuleMatches(const tag_IMAGEREC& image, int slot, int firstByte, int lastByte,
                           int firstRow, int endRow, int flags);

// Many passes over one image, with the results of ApplyRuleCore. From a slot's second pass on only
// the places that have changed since are looked at, so nothing else may change the image or the
// slots meanwhile. May throw std::bad_alloc.
class RulePasses {
 public:
  RulePasses(tag_IMAGEREC& image, int flags);

  ZrmResult Apply(int slot);

 private:
  void MarkAround(int x, int y, std::uint64_t flipped);

  tag_IMAGEREC& m_image;
  int m_flags;
  int m_wordsPerRow;
  // For each word of the image, a bit for every slot that has yet to see it as it is now.
  std::vector<std::uint32_t> m_unseen;
};

}  // namespace Ostrem
