#include <algorithm>
#include <cctype>
#include <string_view>

#include <tavip/kit/core/work_image.h>
#include <tavip/kit/formats/bmp.h>
#include <tavip/kit/formats/file_reader.h>
#include <tavip/kit/formats/image_files.h>
#include <tavip/kit/formats/mem_stream.h>
#include <tavip/kit/formats/pcx.h>
#include <tavip/kit/formats/pda.h>
#include <tavip/kit/formats/tiff.h>
#include <tavip/kit/formats/tiff_chains.h>
#include <tavip/platform/system/files.h>

namespace Ostrem {
namespace {

constexpr std::uint32_t kDetectionBytes = 20;
constexpr std::size_t kExtensionLength = 3;

// Looks at the first bytes before it reads any more, which may be huge if this is no image file.
// Files of the formats that hold many pages are read by position, a page at a time; the others
// are read whole.
template <typename ByPage, typename Whole>
ZrmResult ReadImageFile(const char* fileName, ByPage byPage, Whole whole) {
  if (!fileName) return kErrBadArgument;
  const int format = DetectImageFileFormat(fileName);
  if (format < 0) return format;
  if (IsReadByPage(format)) return byPage(format);
  tag_MEMSTREAM stream;
  const ZrmResult result = ReadFileToStream(fileName, stream);
  return result < 0 ? result : whole(stream);
}

ZrmResult FormatByExtension(std::string_view path, int ownFormat) {
  std::string extension(path.substr(path.size() - std::min(path.size(), kExtensionLength)));
  for (char& letter : extension) letter = char(std::tolower(static_cast<unsigned char>(letter)));

  if (extension == "bmp") return kFormatBmp;
  if (extension == "pcx") return kFormatPcx;
  if (extension == "dcx") return kFormatDcx;
  if (extension == "tif") return IsTiffFormat(ownFormat) ? ownFormat : kFormatTiffMh;
  if (extension == "pda") return IsPdaFormat(ownFormat) ? ownFormat : kFormatPdaT6;
  return kErrUnknownFormat;
}

ZrmResult WriteImageStream(const tag_IMAGEREC& image, tag_MEMSTREAM& stream, int format) {
  if (const ZrmResult result = NewImageStream(image, stream); result < 0) return result;
  if (IsTiffFormat(format)) return WriteTiffPage(image, stream, format, 0);
  if (IsPdaFormat(format)) return WritePda(image, stream, format);
  if (format == kFormatBmp) return WriteBmp(image, stream);
  return format == kFormatPcx ? WritePcx(image, stream) : WriteDcx(image, stream);
}

ZrmResult SaveImageFile(tag_IMAGEREC& image, const std::string& path, int format, Placing placing) {
  if (format < kFormatDcx || format > kFormatPdaT6) {
    format = FormatByExtension(path, image.formatCode);
    if (format < 0) return format;
  }
  tag_MEMSTREAM stream;
  if (const ZrmResult result = WriteImageStream(image, stream, format); result < 0) return result;
  ForgetTiffChain(path);
  if (const ZrmResult result = WriteStreamToFile(path, stream, placing); result < 0) return result;
  SetImageName(image.name, path);
  image.formatCode = std::uint16_t(format);
  return kOk;
}

// A new file takes only a name that nothing has, so that of two writers who both find none, the
// one that comes second adds its page to the other's file, and a symbolic link that leads nowhere
// stays as it is and is refused, as loads refuse it.
ZrmResult AppendOrCreate(tag_IMAGEREC& image, const std::string& path, int format) {
  if (!IsTiffFormat(format)) return kErrBadArgument;
  // A file that is there but cannot be read must not be taken for a missing one and replaced.
  if (!Tavrenna::FileExists(path)) {
    const ZrmResult created = SaveImageFile(image, path, format, Placing::kNewName);
    if (created != kErrOpenFile) return created;
  }
  const int existing = DetectImageFileFormat(path);
  if (existing == kFormatTiff) return AppendPageToTiffFile(image, path, format);
  return existing == kErrOpenFile ? existing : kErrBadData;
}

}  // namespace

ZrmResult NewImageFromFile(const char* fileName, int pageIndex, const tag_RECT* region,
                           Percent xPercent, Percent yPercent, const tag_SCALE* scale) {
  return Traced(0, "NewImageFromFile", [&] {
    const LoadOptions options{region, xPercent, yPercent, scale};
    return ReadImageFile(
        fileName,
        [&](int format) { return NewImageFromPagedFile(fileName, format, pageIndex, options); },
        [&](tag_MEMSTREAM& stream) {
          return NewImageFromStream(stream, pageIndex, options, fileName);
        });
  });
}

ZrmResult GetImageFileInfo(const char* fileName, int pageIndex, tag_IMAGEREC* record) {
  return Traced(0, "GetImageFileInfo", [&]() {
    if (!record) return kErrBadArgument;
    const ZrmResult result = ReadImageFile(
        fileName,
        [&](int format) { return GetPagedFileInfo(fileName, format, pageIndex, *record); },
        [&](tag_MEMSTREAM& stream) { return GetStreamInfo(stream, pageIndex, *record); });
    if (result >= 0) SetImageName(record->name, fileName);
    return result;
  });
}

ZrmResult ImageToFile(int image, const char* fileName, int format, const std::uint16_t* append) {
  return WithWorkImage("ImageToFile", image, Access::kRead, [&](tag_IMAGEREC& page) {
    if (!fileName || (append && *append != 1)) return kErrBadArgument;
    return append ? AppendOrCreate(page, fileName, format)
                  : WriteImageFileByFormat(page, fileName, format);
  });
}

ZrmResult DetectImageFileFormat(const std::string& path) {
  tag_MEMSTREAM start;
  const ZrmResult result = ReadFileToStream(path, start, kDetectionBytes);
  return result < 0 ? result : DetectStreamFormat(start);
}

ZrmResult WriteImageFileByFormat(tag_IMAGEREC& image, const std::string& path, int format) {
  return SaveImageFile(image, path, format, Placing::kReplace);
}

ZrmResult AppendPageToTiffFile(const tag_IMAGEREC& image, const std::string& path, int format) {
  auto file = Tavrenna::File::Open(path, Tavrenna::File::Mode::kUpdate);
  if (!file) return kErrOpenFile;
  if (!IsTiffFormat(format)) return kErrBadArgument;

  // The page's offsets hold for the file's length. It is built before the wait for other writers,
  // and once more should one of them have added to the file meanwhile.
  tag_MEMSTREAM stream;
  std::uint64_t builtFor = 0;
  const auto build = [&] {
    builtFor = file->Size();
    const ZrmResult result = NewImageStream(image, stream);
    return result < 0 ? result : WriteTiffPage(image, stream, format, std::uint32_t(builtFor));
  };
  if (const ZrmResult result = build(); result < 0) return result;
  file->WaitForLock(Tavrenna::File::Lock::kExclusive);
  if (file->Size() != builtFor) {
    if (const ZrmResult result = build(); result < 0) return result;
  }
  return AppendTiffPage(path, std::move(*file), stream);
}

}  // namespace Ostrem
