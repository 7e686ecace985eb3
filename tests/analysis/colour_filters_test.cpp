// What holds for all the grey and colour filters alike.
#include <tavip/tavip.h>

#include "support/filters.h"
#include "support/sheets.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using ColourFilters = FilterTest;

// A filter with these settings, each written as its element.
std::shared_ptr<TavIpFilter> Load(const std::string& name, const std::string& settings) {
  // The root element's name selects the filter to build, so `name` must be one the serializer
  // knows.
  return Serialization::FromXml("<" + name + ">" + settings + "</" + name + ">");
}

std::string WithoutLayout(std::string xml) {
  // This also strips spaces inside values, "1 mm" becoming "1mm", so both sides of a comparison
  // must go through it.
  std::erase_if(xml, [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
  return xml;
}

std::string Curve(std::initializer_list<const char*> coefficients) {
  std::string xml = "<Polynomial><ArrayOfDouble>";
  // Coefficients stay text, so the test also sees whether a number such as -1.78 is written back
  // with the same digits.
  for (const std::string value : coefficients) xml += "<double>" + value + "</double>";
  return xml + "</ArrayOfDouble></Polynomial>";
}

struct Profile {
  std::string name;
  std::string settings;  // Every one of them, and none at its default.
};

// The settings are compared as text, so their elements must stand in the order in which ToXml
// writes them. A new setting belongs here at its place in that order.
std::vector<Profile> Profiles() {
  const std::string unity = Curve({"1", "0"});
  // Both ColorAdjustments profiles open with these elements and go on with four polynomials;
  // between them, each of the four differs from unity once.
  const std::string curves =
      "<AutoMode>False</AutoMode><Algorithm>Nonlinear</Algorithm><AlgorithmApplyMode>ByChannel"
      "</AlgorithmApplyMode><LinearMode>CutoffFraction</LinearMode>";
  return {
      {"ColorAutoDetection",
       "<Quality>Good</Quality><Features>Barcode</Features><Mode>Good</Mode><Algorithm>Image"
       "</Algorithm><DetectType>Ratio</DetectType><Threshold>9</Threshold><IgnorePaperColor>true"
       "</IgnorePaperColor><Brightness>40</Brightness><Contrast>60</Contrast><Dither>true</"
       "Dither>"},
      {"ColorContentDetection", "<Threshold>256</Threshold><SampleSize>7</SampleSize>"},
      {"BlackOverscanRemoval",
       "<Mode>ClearBlackOverscan</Mode><DoInvertCheck>false</DoInvertCheck><MaxProcessingLeft>1 mm"
       "</MaxProcessingLeft><MaxProcessingRight>2 mm</MaxProcessingRight><MaxProcessingTop>3 mm"
       "</MaxProcessingTop><MaxProcessingBottom>4 mm</MaxProcessingBottom>"},
      {"BackgroundDropout",
       "<Sensitivity>-7</Sensitivity><NewBackgroundColor>ff102030</NewBackgroundColor>"
       "<ConversionMode>Dropout</ConversionMode>"},
      {"ColorCodeDetection",
       "<DebugImage>true</DebugImage><MergingDistance>3 mm</MergingDistance><MarkSize>4 mm"
       "</MarkSize><MarkSaturation>99</MarkSaturation><ColorSensitivity>5</ColorSensitivity>"
       "<MarkColor>ff0000ff</MarkColor><ColorDefined>true</ColorDefined>"},
      {"ColorAdjustments", curves + Curve({"-1.78", "2.67", "0.11", "0"}) + unity + unity + unity},
      {"ColorAdjustments", curves + unity + Curve({"-1", "1"}) + unity + Curve({"2"})},
      {"ScalingFilter",
       "<Mode>ScaleWithCoefficient</Mode><PageWidth>210 mm</PageWidth><PageHeight>297 mm"
       "</PageHeight><ScaleFactor>1.1</ScaleFactor><PageResolution>200</PageResolution>"
       "<Smoothing>false</Smoothing>"},
      {"ColorDropout",
       R"(<ColorMap><ColorMapItem><ColorSphere Color="ffff0000" Magnitude="40"/><Color>ffffffff)"
       R"(</Color></ColorMapItem><ColorMapItem><ColorSphere Color="ff" Magnitude="255"/><Color>)"
       "ff010203</Color></ColorMapItem></ColorMap>"}};
}

TEST_F(ColourFilters, EverySettingSurvivesXmlAndClone) {
  for (const auto& [name, settings] : Profiles()) {
    // The clone stands between reading and writing, so a setting lost in any of the three steps
    // shows up. Only the end is matched, which leaves room for an XML declaration before the root.
    EXPECT_THAT(WithoutLayout(Serialization::ToXml(*Load(name, settings)->Clone())),
                testing::EndsWith(WithoutLayout("<" + name + ">" + settings + "</" + name + ">")));
    const auto fresh = TavIpFilter::CreateFilter(name);
    // A filter with untouched settings must also come through XML unchanged.
    EXPECT_EQ(Serialization::ToXml(*ThroughXml(*fresh)), Serialization::ToXml(*fresh));
  }
}

TEST_F(ColourFilters, RefuseSettingsOutOfRange) {
  const TavIpDistance negative(-1, TavIpDistanceUnit::Pixels);
  // Several values lie one step past the limit: 257 and 8 follow the 256 and 7 that Profiles()
  // loads without complaint. Empty braces give an enum the value 0, which these setters refuse.
  const std::function<void()> settings[] = {
      [] { ColorAutoDetection().SetThreshold(101); },
      [] { ColorAutoDetection().SetBrightness(-1); },
      [] { ColorAutoDetection().SetDetectType({}); },
      [] { ColorContentDetection().SetThreshold(257); },
      [] { ColorContentDetection().SetSampleSize(0); },
      [] { ColorContentDetection().SetSampleSize(8); },
      [] { BlackOverscanRemoval().SetMode(BlackOverscanRemoval::FilterMode{3}); },
      [&] { BlackOverscanRemoval().SetMaxProcessingTop(negative); },
      [] { BackgroundDropout().SetSensitivity(-21); },
      [] { BackgroundDropout().SetConversionMode({}); },
      [] { ColorCodeDetection().SetColorSensitivity(101); },
      [] { ColorCodeDetection().SetMarkSaturation(256); },
      [&] { ColorCodeDetection().SetMergingDistance(negative); },
      [] { ColorAdjustments().SetApplyMode(AlgorithmApplyMode{2}); },
      [] { ScalingFilter().SetScaleFactor(0); },
      [] { ScalingFilter().SetPageWidth({}); },
      [] { ScalingFilter().SetPageResolution(0); },
      [] { ColorSphere(Color::Black, 0); },
      [] { ColorSphere(Color::Black, 256); }};
  for (const auto& set : settings) {
    // `set` has to be a reference into the array, since its address gives the case number: case 3
    // is the threshold of 257.
    EXPECT_THROW(set(), ArgumentOutOfRangeException) << "case " << &set - settings;
  }
  // This setter is checked apart from the table because it answers with an ArgumentException and a
  // text of its own.
  EXPECT_THAT([] { ColorAdjustments().SetLinearMode(LinearAlgorithmMode{2}); },
              ThrowsText<ArgumentException>("Incorrect LinearMode value"));
  EXPECT_THROW(ColorAdjustments().SetPolynomialG(nullptr), ArgumentNullException);
}

TEST_F(ColourFilters, TakeEveryFormatAndAwkwardPages) {
  std::vector<NamedPage> pages = AwkwardPages();
  for (const ColorFormat format : AllColorFormats()) {
    // One small page in each colour format joins the awkward ones, so that every filter meets
    // every format.
    pages.push_back({format.ToString(), MakePage(format, {"r#.+", "gb.."})});
  }
  for (const auto& [name, settings] : Profiles()) {
    // With its defaults the scaling filter would blow every page up to letter size.
    const auto plain = name == "ScalingFilter" ? nullptr : TavIpFilter::CreateFilter(name);
    // Each filter runs with its full settings and again with its defaults, as the two can take
    // different paths; the null entry stands for the run that is left out.
    for (const auto& filter : {Load(name, settings), plain}) {
      if (!filter) continue;
      for (const NamedPage& page : pages) {
        EXPECT_NO_THROW(RunFilter(*filter, *page.page)) << name << " on " << page.name;
      }
    }
  }
}

TEST_F(ColourFilters, FailOnAPageThatCannotBeRead) {
  for (const auto& [name, settings] : Profiles()) {
    const auto filter = Load(name, settings);
    for (const ColorFormat format : {ColorFormat::Rgb, ColorFormat::Bgr}) {
      // Any TavException will do, as the filters need not agree on the message. What matters is
      // that a failed read is not taken for a result.
      EXPECT_THROW(RunFilter(*filter, *MakeTruncatedPage(format)), TavException) << name;
    }
  }
}

TEST_F(ColourFilters, StripFiltersRefuseAPageThatIsTooWide) {
  // At 3 bytes a pixel, 26'666 columns make rows of 79'998 bytes and 26'667 make 80'001, so the
  // limit is met between the two. Two rows are enough, as only the width counts.
  const PagePtr widest = MakePage(ColorFormat::Rgb, 26'666, 2, Grey(200));
  const PagePtr tooWide = MakePage(ColorFormat::Rgb, 26'667, 2, Grey(200));
  for (const char* name : {"BackgroundDropout", "ColorCodeDetection", "ColorAdjustments"}) {
    const auto filter = TavIpFilter::CreateFilter(name);
    EXPECT_NO_THROW(RunFilter(*filter, *widest));
    EXPECT_THAT([&] { RunFilter(*filter, *tooWide); },
                ThrowsText<TavFilterException>("Source image too wide."));
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
