/*
 * Checks the library's messages from both ends. A table of failing calls pairs a key with its
 * text, and the loop demands that the exception thrown by the call and the lookup of the key in
 * TavIpStrings both give that text. A second test asks for keys that have no text: there the
 * lookup gives nullopt, and Message falls back on what a default TavException says.
 */
#include <functional>

#include <gmock/gmock.h>

#include <tavip/tavip.h>

namespace Tavrenna::TavIp {
namespace {

// What a user is shown when a call fails is the text of its key, so that an application can look
// it up by that key, misspellings included.
TEST(MessageTable, WhatTheLibraryShowsIsTheTextOfItsKey) {
  const auto region = [](TavIpRegionType type) {
    return std::make_shared<TavIpRegion>(Rectangle{0, 0, 5, 5}, type);
  };
  const struct {
    const char* key;
    const char* text;
    std::function<void()> fail;
  } cases[] = {
      {"FilterDoesnotSupportRegions", "This filter does not support regions.",
       [&] { Threshold().SetRegion(region(TavIpRegionType::RegionOfInterest)); }},
      {"FilterDoesnotSupportExcludeRegions", "This filter does not support exclude regions.",
       [&] { BarcodeDetection().SetRegion(region(TavIpRegionType::ExcludeRegion)); }},
      {"FilterCannotProcessThisImage", "Filter can't process this image.",
       [] { throw TavFilterException("Threshold"); }},
      {"FilterIsAlreadyInsertedInProcessor", "Filter is already inserted in processor.",
       [] {
         // One filter object goes to two lists. It belongs to the first processor once the first
         // Add returns, so it is the second Add that has to throw.
         TavIpFilterProcessor first, second;
         const auto filter = std::make_shared<BinaryInvert>();
         first.GetFilterList().Add(filter);
         second.GetFilterList().Add(filter);
       }},
      {"CannotAddProcessorToItsFilterList", "Processor can't be added to its own filter list.",
       [] {
         const auto processor = std::make_shared<TavIpFilterProcessor>();
         processor->GetFilterList().Add(processor);
       }},
      {"EmptyStringIsNotValidMeasurment", "An empty string is not a valid measurement.",
       [] { TavIpDistance::Parse(" "); }},
      {"MeasurmentHasUnknownUnits", "Measurement has unrecognized units.",
       [] { TavIpDistance::Parse("12"); }},
      {"CannotConvertStringToMeasurment", "Cannot convert string to a measurement.",
       [] { TavIpDistance::Parse("2;5 cm"); }},
      {"UnrecognizedUnits", "Unrecognized units.",
       [] { TavIpDistance(1, TavIpDistanceUnit{9}).ToString(); }},
      {"TypeOfBrcodeIsNotSupported", "This type of barcode is not supported by the filter.",
       [] { BarcodeTypes{TavBarcodeType::PatchT}; }},
  };
  for (const auto& [key, text, fail] : cases) {
    EXPECT_THAT(fail, testing::ThrowsMessage<std::exception>(testing::StrEq(text))) << key;
    EXPECT_EQ(TavIpStrings::String(key), text);
  }
}

TEST(MessageTable, AKeyItLacksHasNoText) {
  // The lookup wants the key to the letter. One of these differs from a key in the table above by
  // its case alone, and another spells Measurement correctly where the key has Measurment.
  for (const char* key : {"", "filtercannotprocessthisimage", "MeasurementHasUnknownUnits",
                          "UnknownPatchcodeDetected", "ObjectWasDisposed."}) {
    EXPECT_EQ(TavIpStrings::String(key), std::nullopt) << key;
    EXPECT_EQ(Message(key), TavException().what()) << key;
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
