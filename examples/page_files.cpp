/*
 * Chooses between the kit and stb for each file and turns their error codes into exceptions
 * through Fail. PageReader::Next lets the kit detect the format and falls back to stb, which
 * yields a single page. PageWriter picks the format from the extension and gathers pages in a
 * temporary file through Add. Commit then renames that file to the real name, so it must come
 * after the last Add.
 */
#include "page_files.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/page_image.h>
#include <tavip/platform/runtime/text.h>

namespace Examples {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;
namespace fs = std::filesystem;

namespace {

constexpr int kFormatPng = -1;  // Beside the kit's format codes.

// stb encodes a PNG in memory with int sizes: the rows, each led by its filter byte, then their
// deflated form, which can take 9 bits a byte, in a buffer that doubles as it grows. Beyond this
// many bytes of rows, those sizes could overflow.
constexpr std::int64_t kLargestPngRows = std::numeric_limits<int>::max() / 9 * 4;

[[noreturn]] void Fail(const fs::path& file, const std::string& problem) {
  throw std::runtime_error(file.string() + ": " + problem);
}

std::string KitProblem(int code) {
  using namespace Ostrem;
  static const std::map<int, const char*> kProblems{
      {kErrNoMemory, "not enough memory"},
      {kErrBadArgument, "the page does not fit this format"},
      {kErrOpenFile, "cannot be opened"},
      {kErrBadData, "the file is damaged"},
      {kErrUnknownFormat, "the format is not supported"},
      {kErrNotBitonal, "only bitonal pages can be read from this format"},
      {kErrFileWrite, "cannot be written"},
      {kErrCompression, "the compression is not supported"}};
  const auto problem = kProblems.find(code);
  return problem != kProblems.end() ? problem->second : "kit error " + std::to_string(code);
}

int FormatOf(const fs::path& file) {
  using namespace Ostrem;
  static const std::map<std::string, int> kFormats{
      {".tif", kFormatTiffT6}, {".tiff", kFormatTiffT6}, {".bmp", kFormatBmp}, {".pcx", kFormatPcx},
      {".dcx", kFormatDcx},    {".pda", kFormatPdaT6},   {".png", kFormatPng}};
  // Lower case makes ".TIF" match ".tif". PageWriter's constructor calls this, so an unknown
  // extension fails before any page is written.
  const auto format = kFormats.find(ToLower(file.extension().string()));
  if (format == kFormats.end()) Fail(file, "the extension must be tif, bmp, pcx, dcx, pda or png");
  return format->second;
}

// stb takes a PGM or PPM file that ends early for a whole one, and its white for 255 whatever the
// header says.
void FinishPnm(const fs::path& path, const std::string& file, std::span<stbi_uc> samples) {
  constexpr std::size_t kSignatureBytes = 2;
  // Bounds the copy made for parsing, so that the samples of a large file are not copied along.
  // Numbers that lie beyond it are not found, and the file then counts as damaged.
  constexpr std::size_t kLongestHeader = 4096;
  std::istringstream header(file.substr(kSignatureBytes, kLongestHeader));
  int white = 0;  // The last of the three numbers.
  for (int number = 0; number < 3; ++number) {
    // Comments may stand before any of the numbers, so blanks and comment lines are skipped each
    // time round. Width, height and white pass through the same variable, and white is what
    // remains.
    for (std::string comment; (header >> std::ws).peek() == '#';) std::getline(header, comment);
    header >> white;
  }
  // One blank ends the header, and the samples follow at once. For "P5\n4 2\n255\n" the position
  // is now 9, so with the 2 signature bytes and 8 samples the file needs at least 19 bytes.
  header.ignore();
  if (!header || white < 1 || file.size() < kSignatureBytes + header.tellg() + samples.size()) {
    Fail(path, "the file is damaged");
  }
  if (white > 255) Fail(path, "only 8-bit PGM and PPM files can be read");
  if (white == 255) return;
  // With a white of 100, a sample of 50 becomes 127, and 120, which is above white, would become
  // 306 and is held at 255.
  for (stbi_uc& sample : samples) sample = std::min(sample * 255 / white, 255);
}

std::unique_ptr<TavImage> ReadThroughStb(const fs::path& path, int dpi) {
  const std::string file = ReadFile(path);
  if (file.size() > std::numeric_limits<int>::max()) Fail(path, "the file is too large");
  const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());

  int width = 0, height = 0, channels = 0;
  // Asking for the header first tells an unknown format from a damaged file, and gives the channel
  // count that picks the format to decode into.
  if (!stbi_info_from_memory(bytes, file.size(), &width, &height, &channels)) {
    Fail(path, "the format is not supported");
  }
  // Grey with or without alpha becomes one sample a pixel, anything else three. stb converts to
  // the count it is asked for.
  const ColorFormat format = channels < 3 ? ColorFormat::Gray8White1 : ColorFormat::Rgb;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(bytes, file.size(), &width, &height, &channels, format.SamplesPerPixel),
      stbi_image_free);
  const std::size_t size = format.ToPageFormat().RowBytes(width) * height;
  if (!pixels) Fail(path, "the file is damaged");
  if (file.starts_with('P')) FinishPnm(path, file, {pixels.get(), size});
  return TavImage::FromPixels(format, width, height, {pixels.get(), size}, dpi, dpi);
}

}  // namespace

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // On some systems a directory opens as a stream and fails only when read, hence the separate
  // test.
  if (!file || fs::is_directory(path)) Fail(path, "cannot be opened");
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::unique_ptr<TavImage> PageReader::Next() {
  if (m_finished) return nullptr;

  const TavIpLib::KitUser kit;
  const int format = Ostrem::DetectImageFileFormat(m_path);
  // Only TIFF and DCX are asked for further pages. For other formats this is set before loading,
  // so the second call returns null.
  m_finished = format != Ostrem::kFormatTiff && format != Ostrem::kFormatDcx;
  if (format < 0) return ReadThroughStb(m_path, m_dpi);

  const int handle = Ostrem::ZRM_LoadImageFile(m_path.c_str(), m_pagesRead);
  // A missing page means the end only once a page has been read. A file without a first page goes
  // on to fail below.
  if (handle == Ostrem::kErrNoSuchPage && m_pagesRead > 0) return nullptr;
  ++m_pagesRead;
  // The count has already moved on, so the page with index 0 is reported as page 1.
  if (handle < 0) Fail(m_path, "page " + std::to_string(m_pagesRead) + ": " + KitProblem(handle));

  TavIpImage page;
  page.SetSourceImage(OstremImage::Adopt(handle));
  return page.ToTavImage();
}

PageWriter::PageWriter(fs::path path) : m_path(std::move(path)), m_format(FormatOf(m_path)) {
  // In the same directory, the rename in Commit stays within one file system. The process id keeps
  // parallel runs apart, but two writers in one process and directory would share the name.
  m_unfinished = m_path.parent_path() / (".process_page-" + std::to_string(getpid()));
}

PageWriter::~PageWriter() {
  std::error_code alreadyGone;
  // After a successful Commit nothing is left under this name. The error code keeps the destructor
  // from throwing.
  fs::remove(m_unfinished, alreadyGone);
}

void PageWriter::Add(const TavImage& page) {
  if (m_pagesWritten > 0 && !Ostrem::IsTiffFormat(m_format)) {
    Fail(m_path, "the input has several pages, which need a TIFF output");
  }
  m_format == kFormatPng ? WritePng(page) : WriteThroughKit(page);
  // Counted only after a successful write, because WriteThroughKit creates the file while the
  // count is 0 and appends afterwards.
  ++m_pagesWritten;
}

void PageWriter::Commit() {
  std::error_code failure;
  // If no page was added there is no file to rename, and this fails.
  fs::rename(m_unfinished, m_path, failure);
  if (failure) Fail(m_path, failure.message());
}

void PageWriter::WritePng(const TavImage& page) const {
  const bool grey = page.GetColorFormat().ToPageFormat().IsGrey();
  const ColorFormat format = grey ? ColorFormat::Gray8White1 : ColorFormat::Rgb;
  const std::int64_t rowBytes = std::int64_t{page.GetWidth()} * format.SamplesPerPixel + 1;
  // A colour page of 20000 by 20000 has 60001 bytes a row, 1,200,020,000 in all, which is over the
  // limit of 954,437,176. The same page in grey has 400,020,000 and passes. The 64-bit type keeps
  // the product itself from overflowing.
  if (rowBytes * page.GetHeight() > kLargestPngRows) {
    Fail(m_path, "the page is too large for a PNG file");
  }
  const auto append = [](void* file, void* bytes, int size) {
    static_cast<std::ofstream*>(file)->write(static_cast<const char*>(bytes), size);
  };

  std::ofstream file(m_unfinished, std::ios::binary);
  const bool encoded =
      stbi_write_png_to_func(append, &file, page.GetWidth(), page.GetHeight(),
                             format.SamplesPerPixel, page.GetPixels(format).data(), /*stride=*/0);
  // Closing flushes what is still buffered, so a full disk shows in the test that follows.
  file.close();
  if (!encoded || !file) Fail(m_path, "cannot be written");
}

void PageWriter::WriteThroughKit(const TavImage& page) const {
  TavIpImage image(page);
  const int handle =
      image.GetImageForFilter<OstremImage>(ColorFormat::BlackWhite0).GetOstremPageHandle();
  const int result = m_pagesWritten == 0
                         ? Ostrem::ImageToFile(handle, m_unfinished.c_str(), m_format)
                         : Ostrem::ZRM_AppendImageToFile(handle, m_unfinished.c_str(), m_format);
  if (result < 0) Fail(m_path, KitProblem(result));
}

}  // namespace Examples
