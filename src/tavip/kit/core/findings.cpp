#include <new>

#include <tavip/kit/core/findings.h>

namespace Ostrem {

ZrmResult NewBorders(tag_BORDERS** borders) {
  if (borders) *borders = new (std::nothrow) tag_BORDERS;
  return kOk;
}

ZrmResult FreeBorders(tag_BORDERS* borders) {
  delete borders;
  return kOk;
}

ZrmResult NewHoleList(tag_HOLELIST** list) {
  if (list) *list = new (std::nothrow) tag_HOLELIST;
  return kOk;
}

ZrmResult FreeHoleList(tag_HOLELIST* list) {
  delete list;
  return kOk;
}

}  // namespace Ostrem
