// Fixtures for tests that load and save image files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <tavip/kit/api/files.h>

#include "support/environment.h"
#include "support/kit_pictures.h"

namespace TavIpTest {

// A running kit and a private folder, to which all file names are relative.
class ImageFileTest : public KitTest {
 protected:
  Ostrem::ScopedImage Load(std::string_view name, int pageIndex = 0) const;
  Ostrem::ScopedImage LoadBytes(std::string_view bytes) const;
  int CountPages(std::string_view name) const;

  int Save(const Ostrem::ScopedImage& image, std::string_view name, int format) const;
  int Append(const Ostrem::ScopedImage& image, std::string_view name, int format) const;
  // The file that the kit makes of an image.
  std::string BytesOf(const Ostrem::ScopedImage& image, int format) const;

  // Runs a shell command in the folder; the test fails if the command does.
  void Run(const std::string& command) const;

  // Portable bitmaps, which are how pixels get to and from other programs.
  void WritePbm(std::string_view name, const PixelGrid& pixels) const;
  PixelGrid ReadPbm(std::string_view name) const;

  TempFolder m_folder;
};

// Little-endian numbers in the bytes of a file.
std::uint32_t NumberAt(std::string_view bytes, std::size_t offset, int size);
std::string WithNumber(std::string bytes, std::size_t offset, int size, std::uint32_t value);

// A little-endian TIFF file with a value in its first directory changed, or the tag itself.
std::string WithTagValue(std::string tiff, int tag, std::uint32_t value);
std::string WithTagRenamed(std::string tiff, int tag, int newTag);
// Where that directory's entry for `tag` lies.
std::size_t TiffEntryOffset(std::string_view tiff, int tag);

}  // namespace TavIpTest
