#include <tavip/kit/core/image_info.h>

namespace Ostrem {

tag_IMAGE InfoOfRecord(const tag_IMAGEREC& record) {
  tag_IMAGE info{.width = ToCoordinate(record.width),
                 .height = ToCoordinate(record.height),
                 .bytesPerRow = static_cast<std::uint16_t>(record.stride),
                 .verticalDpi = record.verticalDpi,
                 .horizontalDpi = record.horizontalDpi,
                 .flags = record.flags,
                 .formatCode = record.formatCode};
  SetImageName(info.name, ImageName(record.name));
  return info;
}

tag_IMAGEREC RecordOfInfo(const tag_IMAGE& info) {
  tag_IMAGEREC record{.flags = info.flags,
                      .verticalDpi = info.verticalDpi,
                      .horizontalDpi = info.horizontalDpi,
                      .formatCode = info.formatCode};
  SetImageSize(record, info.width, info.height);
  SetImageName(record.name, ImageName(info.name));
  return record;
}

}  // namespace Ostrem
