/*
 * Passes images between the kit and files in the fixture's folder, and patches the bytes of such
 * files. LoadBytes and BytesOf go through a file of a fixed name, so a later call replaces the
 * earlier file. The TIFF helpers find a directory entry with NumberAt and return a changed copy
 * made by WithNumber.
 */
#include "support/image_files.h"

#include <cstdlib>
#include <sstream>

namespace TavIpTest {

using namespace Ostrem;

ScopedImage ImageFileTest::Load(std::string_view name, int pageIndex) const {
  return ScopedImage(ZRM_LoadImageFile(m_folder.PathOf(name).c_str(), pageIndex));
}

ScopedImage ImageFileTest::LoadBytes(std::string_view bytes) const {
  // Overwriting a file makes some file systems flush it, which would slow long series down.
  std::filesystem::remove(m_folder.PathOf("bytes"));
  m_folder.Write("bytes", bytes);
  return Load("bytes");
}

int ImageFileTest::CountPages(std::string_view name) const {
  tag_IMAGE info;
  return ZRM_GetFileImageInfo(m_folder.PathOf(name).c_str(), kCountPages, &info);
}

int ImageFileTest::Save(const ScopedImage& image, std::string_view name, int format) const {
  return ImageToFile(image.Handle(), m_folder.PathOf(name).c_str(), format);
}

int ImageFileTest::Append(const ScopedImage& image, std::string_view name, int format) const {
  return ZRM_AppendImageToFile(image.Handle(), m_folder.PathOf(name).c_str(), format);
}

std::string ImageFileTest::BytesOf(const ScopedImage& image, int format) const {
  EXPECT_EQ(Save(image, "saved", format), kOk);
  return m_folder.Read("saved");
}

void ImageFileTest::Run(const std::string& command) const {
  // The parentheses send the errors of a whole pipeline or list to one file, which lies in the
  // folder because the cd comes first.
  const std::string line = "cd '" + m_folder.Path().string() + "' && (" + command + ") 2>errors";
  EXPECT_EQ(std::system(line.c_str()), 0) << command << '\n' << m_folder.Read("errors");
}

void ImageFileTest::WritePbm(std::string_view name, const PixelGrid& pixels) const {
  const int rowBytes = BytesForPixels(pixels.Width());
  std::string rows(std::size_t(rowBytes) * pixels.Height(), '\0');
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      // The leftmost pixel is the highest bit, and 1 is black. Pixel 10 of a row is bit 0x20 of
      // its second byte.
      if (pixels.IsBlack(x, y)) rows[y * rowBytes + x / 8] |= char(0x80 >> x % 8);
    }
  }
  m_folder.Write(name, "P4\n" + std::to_string(pixels.Width()) + " " +
                           std::to_string(pixels.Height()) + "\n" + rows);
}

PixelGrid ImageFileTest::ReadPbm(std::string_view name) const {
  const std::string file = m_folder.Read(name);
  std::istringstream header(file);
  std::string magic;
  int width = 0;
  int height = 0;
  if (!(header >> magic >> width >> height) || magic != "P4") return PixelGrid(0, 0);

  // Just one whitespace byte parts the height from the pixels. Skipping more could swallow pixel
  // bytes that happen to look like whitespace.
  const std::string rows = file.substr(std::size_t(header.tellg()) + 1);
  return PixelGrid::Where(width, height, [&](int x, int y) {
    // The shift binds tighter than the &. A file with too few rows makes at() throw.
    return (rows.at(y * BytesForPixels(width) + x / 8) & 0x80 >> x % 8) != 0;
  });
}

std::uint32_t NumberAt(std::string_view bytes, std::size_t offset, int size) {
  std::uint32_t value = 0;
  // Goes from the last byte, the highest, to the first: 2C 01 gives 1 * 256 + 44 = 300. The cast
  // keeps bytes from 0x80 up from turning negative.
  for (int i = size - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes.at(offset + i));
  return value;
}

std::string WithNumber(std::string bytes, std::size_t offset, int size, std::uint32_t value) {
  for (int i = 0; i < size; ++i) bytes.at(offset + i) = char(value >> 8 * i);
  return bytes;
}

std::size_t TiffEntryOffset(std::string_view tiff, int tag) {
  // Bytes 4 to 7 hold the offset of the first directory, whose entries of 12 bytes follow a count
  // of 2 bytes. The count is not consulted, so the tag must be present.
  std::size_t entry = NumberAt(tiff, 4, 4) + 2;
  while (NumberAt(tiff, entry, 2) != std::uint32_t(tag)) entry += 12;
  return entry;
}

std::string WithTagValue(std::string tiff, int tag, std::uint32_t value) {
  constexpr int kLong = 4;
  const std::size_t entry = TiffEntryOffset(tiff, tag);
  // The type at offset 2 becomes LONG, so that all four bytes at offset 8 count as the value even
  // if the entry was a SHORT. The number of values at offset 4 stays as it was.
  return WithNumber(WithNumber(tiff, entry + 2, 2, kLong), entry + 8, 4, value);
}

std::string WithTagRenamed(std::string tiff, int tag, int newTag) {
  // The entry keeps its place, so the new tag may break the ascending order of the directory.
  return WithNumber(tiff, TiffEntryOffset(tiff, tag), 2, newTag);
}

}  // namespace TavIpTest
