// The marks of a page that its skew is measured on.
#pragma once

#include <vector>

#include <tavip/kit/cleanup/skew/skew.h>
#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/result.h>

namespace Ostrem {

// Bits of SkewObject::flags. The first two are only given with kSkewGraphics.
inline constexpr int kSkewObjectNotTooTall = 1;
inline constexpr int kSkewObjectNotTooWide = 2;
inline constexpr int kSkewObjectCharacter = 16;

struct SkewObject {
  int left;  // the bounding box, inclusive
  int top;
  int right;
  int bottom;
  int flags;
};

struct SkewObjectList {
  std::vector<SkewObject> objects;
  int width = 0;  // of the page
  int height = 0;
  int skewBinMinCount = 0;  // it takes more objects than this to make a line
};

// Replaces `list` by the first objects from the top of the page. 0 or kErrNoMemory; a cancel only
// ends the list early. May throw std::bad_alloc.
ZrmResult CollectSkewObjects(tag_IMAGEREC& page, const tag_SKEWMEAS& params, SkewObjectList& list);

}  // namespace Ostrem
