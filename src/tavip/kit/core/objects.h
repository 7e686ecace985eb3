// The connected black objects of an image, one at a time. Pixels that touch at a corner are
// connected. The image is walked once from the top, and an object is handed out as soon as no later
// row can add to it; the caller may therefore erase an object that it has been given.
//
// Inside the kit, use ForEachObject or an ObjectIterator. The functions with iterator handles
// serve applications.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include <tavip/kit/core/image_record.h>
#include <tavip/kit/core/image_table.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/core/result.h>
#include <tavip/kit/core/row_set.h>

namespace Ostrem {

// Bits of tag_OBJECT::flags: why the object was closed before its end.
inline constexpr int kObjectTooTall = 1;
inline constexpr int kObjectTooWide = 2;

struct tag_OBJECT {
  std::int16_t left = 0;  // the bounding box, inclusive
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  std::uint32_t blackCount = 0;
  std::uint32_t runCount = 0;
  std::int16_t longestRunX = 0;  // the longest run, which also serves to seed a fill
  std::int16_t longestRunY = 0;
  std::int16_t longestRunLength = 0;
  std::int16_t flags = 0;

  constexpr tag_RECT Box() const { return {left, top, right, bottom}; }

  friend bool operator==(const tag_OBJECT&, const tag_OBJECT&) = default;
};

// 0 sets no limit. Widths and heights are right - left and bottom - top: one less than the pixels.
struct tag_OBJFILTER {
  std::int16_t userValue = 0;
  std::int16_t unused = 0;
  std::int16_t minRunLength = 0;    // shorter runs are ignored
  std::int16_t maxRunLength = 0;    // longer runs are halved until at most twice this long, and ...
  std::int16_t endPieceLength = 0;  // ... only their ends kept, each this + 1 pixels; 0: nothing
  std::int16_t maxWidth = 0;        // an object that exceeds either is closed, and what goes on
  std::int16_t maxHeight = 0;       // below it starts new objects
  std::int16_t minWidth = 0;        // objects below any of these three are not handed out
  std::int16_t minHeight = 0;
  std::int16_t minWidthPlusHeight = 0;
};

// A walk in progress. The image, and the row set if there is one, must outlive it.
class ObjectIterator {
 public:
  ObjectIterator();
  ObjectIterator(ObjectIterator&&) noexcept;
  ObjectIterator& operator=(ObjectIterator&&) noexcept;
  ~ObjectIterator();

  // 1 and the next object; 0 at the end; kErrCancelled; kErrBadHandle when the image is gone;
  // kErrNoMemory. Anything but 1 ends the walk.
  ZrmResult Next(tag_OBJECT& object);

  bool IsOpen() const { return m_walk != nullptr; }

 private:
  friend ZrmResult InitObjIterBlock(ObjectIterator&, tag_IMAGEREC&, const tag_RECT*,
                                    const tag_ROWSET*, const tag_OBJFILTER*);
  class Walk;
  std::unique_ptr<Walk> m_walk;
};

// Starts a walk over `rect`, or the whole image, seeing only what is black in `set` too. The
// record's blackRunCounter adds up the black pixels of the rows walked so far.
// 0, kErrNoMemory, or kErrBadArgument for a record without pixels.
ZrmResult InitObjIterBlock(ObjectIterator& iterator, tag_IMAGEREC& image,
                           const tag_RECT* rect = nullptr, const tag_ROWSET* set = nullptr,
                           const tag_OBJFILTER* filter = nullptr);

// Calls `visit(object)` for each object and returns 0, or the first negative result of the walk or
// of `visit`, which returns a ZrmResult or nothing.
template <typename Visit>
ZrmResult ForEachObject(tag_IMAGEREC& image, const tag_RECT& rect, const tag_OBJFILTER* filter,
                        Visit&& visit) {
  ObjectIterator objects;
  ZrmResult result = InitObjIterBlock(objects, image, &rect, nullptr, filter);
  for (tag_OBJECT object; result >= 0 && (result = objects.Next(object)) > 0;) {
    if constexpr (std::is_void_v<decltype(visit(object))>) {
      visit(object);
    } else {
      result = visit(object);
    }
  }
  return result;
}

inline constexpr int kMaxObjectIterators = 10;

// An iterator handle 1..10, or 0 when all ten are taken. `rect` and `filter` may be null. On a ROI,
// `rect` counts from the ROI's corner but the objects come in the coordinates of its image.
ZrmResult NewObjectIterator(int handle, const tag_RECT* rect = nullptr,
                            const tag_OBJFILTER* filter = nullptr);
ZrmResult NewObjIterEx(tag_IMAGEREC& image, const tag_RECT* rect, const tag_ROWSET* set,
                       const tag_OBJFILTER* filter);
ZrmResult NewObjIter(tag_IMAGEREC& image, const tag_RECT* rect, const tag_OBJFILTER* filter);
ZrmResult NewObjIterByHandle(ImageHandle image, const tag_RECT* rect, const tag_OBJFILTER* filter);

// As ObjectIterator::Next; the end of the walk frees the handle. kErrBadArgument for a handle that
// is not open.
ZrmResult GetNextObject(int iterator, tag_OBJECT* object);
ZrmResult GetNextObj(int iterator, tag_OBJECT* object);

// Succeeds for any handle 1..10, open or not.
ZrmResult DestroyObjectIterator(int iterator);
ZrmResult DestroyObjIter(int iterator);

// Destroys all ten.
void ClearObjectIterators();

}  // namespace Ostrem
