#include <tavip/framework/bitmap_operation.h>
#include <tavip/framework/trace.h>
#include <tavip/platform/page/page_dib.h>
#include <tavip/platform/runtime/exceptions.h>
#include <tavip/platform/system/dib.h>

namespace Tavrenna::TavIp {
namespace {

// Unlike other DIBs, a result has its first row first although its height is positive.
std::unique_ptr<TavImage> PageFromResult(std::span<std::uint8_t> dib) {
  if (std::optional<BITMAPINFOHEADER> header = ReadDibHeader(dib)) {
    header->biHeight = -header->biHeight;
    WriteDibHeader(dib, *header, {});
  }
  return std::make_unique<TavImage>(PageFromDib(dib));
}

std::unique_ptr<TavmImage> Apply(const TavmImage& image, std::string_view name,
                                 const BitmapOperation& operation) {
  GlobalHandle handle = 0;
  const TavStatus status = operation(image.GetBitmap(), &handle);
  const GlobalBlock result(handle);
  // A page that is passed on as it came must not depend on the memory that happened to be free.
  if (status == kTavmErrOutOfMemory) throw PageException(status);
  if (status != 0 || !result) {
    TraceError("Error in {0}: {1}", name, status);
    return nullptr;
  }
  const LockedGlobal dib(handle);
  if (!dib) {
    TraceError("Cannot lock DIB.");
    return nullptr;
  }
  std::unique_ptr<TavImage> page = PageFromResult(dib.Bytes());
  page->SetResolution(image.GetXResolution(), image.GetYResolution());
  return std::make_unique<TavmImage>(std::move(page));
}

}  // namespace

std::unique_ptr<TavmImage> ApplyBitmapOperation(const TavmImage& image, std::string_view name,
                                                const BitmapOperation& operation) {
  try {
    return Apply(image, name, operation);
  } catch (const std::exception& failure) {
    const std::string text = "Error in " + std::string(name) + ": " + failure.what();
    Trace("{0}", text);
    throw TavException(text);
  }
}

}  // namespace Tavrenna::TavIp
