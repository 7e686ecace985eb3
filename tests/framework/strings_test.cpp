#include <gmock/gmock.h>

#include <tavip/framework/strings.h>
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna::TavIp {
namespace {

// Callers and stored texts rely on these keys and words, misspellings included.
TEST(MessageTable, HoldsEachTextUnderItsKey) {
  const std::pair<const char*, const char*> table[] = {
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
  for (const auto& [key, text] : table) {
    EXPECT_EQ(TavIpStrings::String(key), text) << key;
    EXPECT_EQ(Message(key), text) << key;
  }
}

TEST(MessageTable, AKeyItLacksHasNoText) {
  for (const char* key : {"", "filtercannotprocessthisimage", "MeasurementHasUnknownUnits",
                          "UnknownPatchcodeDetected", "ObjectWasDisposed."}) {
    EXPECT_EQ(TavIpStrings::String(key), std::nullopt) << key;
    EXPECT_EQ(Message(key), TavException().what()) << key;
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
