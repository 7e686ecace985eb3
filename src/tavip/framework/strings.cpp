#include <algorithm>

#include <tavip/framework/strings.h>
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna::TavIp {
namespace {

struct Entry {
  std::string_view key;
  std::string_view text;
};

// Callers look texts up by these keys, so their spelling is fixed.
constexpr Entry kTable[] = {
    {"CannotAddProcessorToItsFilterList", "Processor can't be added to its own filter list."},
    {"CannotConvertStringToMeasurment", "Cannot convert string to a measurement."},
    {"CannotCreateROI", "Cannot create region of interest for the image."},
    {"EmptyStringIsNotValidMeasurment", "An empty string is not a valid measurement."},
    {"FilterCannotProcessThisImage", "Filter can't process this image."},
    {"FilterDoesnotSupportExcludeRegions", "This filter does not support exclude regions."},
    {"FilterDoesnotSupportRegions", "This filter does not support regions."},
    {"FilterIsAlreadyInsertedInProcessor", "Filter is already inserted in processor."},
    {"ImageHasDimensionGreater32K", "The image has dimension greater than 32K pixels."},
    {"MeasurementFractionalPartIsZero",
     "The fractional part of the measurement should not be zero."},
    {"MeasurmentHasNoUnits", "You must specify the units."},
    {"MeasurmentHasNoValue", "Measurement must begin with a number."},
    {"MeasurmentHasUnknownUnits", "Measurement has unrecognized units."},
    {"ObjectWasDisposed", "Object was disposed."},
    {"SourceImageTooWide", "Source image too wide."},
    {"TypeOfBrcodeIsNotSupported", "This type of barcode is not supported by the filter."},
    {"UncknownPatchcodeDetected", "Unknown patch code was detected."},
    {"UnrecognizedSymbolsAfterUnits", "There are unrecognized symbols after the units."},
    {"UnrecognizedUnits", "Unrecognized units."},
};

}  // namespace

std::optional<std::string> TavIpStrings::String(std::string_view key) {
  const auto entry = std::ranges::find(kTable, key, &Entry::key);
  if (entry == std::end(kTable)) return std::nullopt;
  return std::string(entry->text);
}

std::string Message(std::string_view key) {
  return TavIpStrings::String(key).value_or(TavException().what());
}

}  // namespace Tavrenna::TavIp
