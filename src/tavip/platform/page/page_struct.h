// What a page is made of. Private to this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <tavip/platform/page/page.h>

namespace Tavrenna {

template <typename Entry>
struct RunRecords {
  std::vector<Entry> entries;
  std::vector<std::size_t> lineStarts;
};

struct PageContents {
  PageFormat format;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t compression = kCompressionNone;
  std::int32_t orientation = 1;
  std::int32_t xResolution = 0;
  std::int32_t yResolution = 0;
  TavmColorMap palette;

  std::unique_ptr<std::uint8_t[]> pixels;
  std::size_t capacity = 0;
  std::size_t storedBytes = 0;

  // The bytes that the tags promise. Throws when they describe no page that can be held.
  std::size_t PromisedBytes() const;
  // Makes room for all promised bytes, keeping those stored, and returns their number.
  std::size_t Reserve();
};

struct TavmPageStruct {
  TavmPageStruct();
  ~TavmPageStruct();

  // Drops what was derived from the contents.
  void NoteChange();

  PageContents contents;
  std::int32_t referenceCount = 0;
  // Differs between any two states of any pages, so that a read context can tell a stale copy.
  std::uint64_t revision = 0;

  // Run records by code, made when a reader first asks.
  mutable std::mutex runsMutex;
  mutable std::map<int, RunRecords<std::uint16_t>> runs16;
  mutable std::map<int, RunRecords<std::int32_t>> runs32;
};

}  // namespace Tavrenna
