// Pages from and to files, for the examples. Bitonal formats go through the imaging kit, and PNG,
// JPEG, PGM and PPM through stb. Every failure is an exception whose text names the file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <tavip/platform/imaging/tav_image.h>

namespace Examples {

inline constexpr int kDefaultDpi = 300;

std::string ReadFile(const std::filesystem::path& path);

class PageReader {
 public:
  // `dpi` is given to pages that do not come through the kit.
  explicit PageReader(std::filesystem::path path, int dpi = kDefaultDpi)
      : m_path(std::move(path)), m_dpi(dpi) {}

  // Null after the last page. A page that cannot be read is a failure, never the end of the file.
  std::unique_ptr<Tavrenna::TavImage> Next();

 private:
  std::filesystem::path m_path;
  int m_dpi;
  int m_pagesRead = 0;
  bool m_finished = false;
};

// Collects the pages beside the file, which stays as it was unless Commit is reached.
class PageWriter {
 public:
  // The extension picks the format.
  explicit PageWriter(std::filesystem::path path);
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;
  ~PageWriter();

  // Only TIFF takes more than one page, and only PNG keeps grey and colour.
  void Add(const Tavrenna::TavImage& page);
  void Commit();

 private:
  void WritePng(const Tavrenna::TavImage& page) const;
  void WriteThroughKit(const Tavrenna::TavImage& page) const;

  std::filesystem::path m_path;
  std::filesystem::path m_unfinished;
  int m_format;
  int m_pagesWritten = 0;
};

}  // namespace Examples
