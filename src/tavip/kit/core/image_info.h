// What applications see of an image's record.
#pragma once

#include <cstdint>

#include <tavip/kit/core/image_record.h>

namespace Ostrem {

struct tag_IMAGE {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint16_t bytesPerRow = 0;
  std::uint16_t verticalDpi = 0;
  std::uint16_t horizontalDpi = 0;
  std::uint16_t flags = 0;
  std::uint16_t formatCode = 0;
  char name[kImageNameSize] = {};
  std::uint8_t reserved[16] = {};
};

tag_IMAGE InfoOfRecord(const tag_IMAGEREC& record);

// A record without a buffer. Its strides follow from its size, whatever bytesPerRow says.
tag_IMAGEREC RecordOfInfo(const tag_IMAGE& info);

}  // namespace Ostrem
