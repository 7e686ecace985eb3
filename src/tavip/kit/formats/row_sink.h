// Where decoded rows go. The sink lets one reader serve three kinds of load: the whole page, a
// rectangle of it, or a scaled page. Only the first ever holds the page at its full size.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tavip/kit/cleanup/reduce.h>
#include <tavip/kit/core/images.h>
#include <tavip/kit/core/rect.h>
#include <tavip/kit/formats/file_result.h>

namespace Ostrem {

// What a load is to make of the page.
struct LoadOptions {
  // The part to keep, in pixels of the page. Unscaled, it is white where it overhangs the page.
  const tag_RECT* region = nullptr;
  Percent xPercent = kFullSize;  // both count only together with `scale`
  Percent yPercent = kFullSize;
  const tag_SCALE* scale = nullptr;
};

// Owns the image that is being loaded.
struct tag_ROWSINK {
  int pageWidth = 0;
  tag_RECT area{};          // the part of the page that is wanted
  ScopedImage target;       // receives a copy of the area,
  ReduceContext reduction;  // unless the load is scaled
  bool inverts = false;
  bool satisfied = false;  // no later row is wanted
};

enum class SinkAnswer { kGoOn, kStop };

// Creates the image for a load of `page`, a record without pixels; rows that never arrive stay
// white. Returns 0, kErrBadArgument (a region off the page, unusable scaling) or kErrNoMemory.
ZrmResult SetupRowSink(const tag_IMAGEREC& page, tag_ROWSINK& sink, const LoadOptions& options);

// A white row of `page` for a reader to decode into, with room to work in 64-bit words.
std::vector<std::uint8_t> NewRowBuffer(const tag_IMAGEREC& page);

// Announces, before the first row, that the rows will come with black as 1.
void InvertLoadedImage(tag_ROWSINK& sink);

// Takes a row buffer, which it may change. Rows must come in rising order.
SinkAnswer PutDecodedRow(tag_ROWSINK& sink, int rowIndex, std::span<std::uint8_t> row);

// A whole load: sets up a sink, lets `read` fill it, and names the image. Returns its handle,
// the failure of `read`, kErrNoImageSlot or kErrNoMemory when there is no room for the image, or
// kErrBadData when the options leave no image to make.
ZrmResult LoadThroughSink(const tag_IMAGEREC& page, const LoadOptions& options,
                          std::string_view name,
                          const std::function<ZrmResult(tag_ROWSINK&)>& read);

// The name for an image that is not the whole of its file: "a/page0001.tif" gives "a/~page000.tif".
std::string MarkDerivedName(std::string_view path);

}  // namespace Ostrem
