// What holds for each of the library's filters.
#include <random>

#include <tavip/platform/runtime/text.h>
#include <tavip/tavip.h>

#include "support/filters.h"
#include "support/sheets.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;

// The entries of otherSettings are separated by semicolons and taken strictly in turn by Apply. An
// empty string leaves the filter's XML as the defaults give it.
struct FilterCase {
  const char* name;
  // Other values than the defaults, as element=text in the order of the filter's XML.
  const char* otherSettings;
};

// In the order of the registry.
constexpr FilterCase kFilters[] = {
    {"ScalingFilter",
     "Mode=ScaleWithCoefficient;PageWidth=210 mm;PageHeight=297 mm;ScaleFactor=1.5;"
     "PageResolution=200;Smoothing=false"},
    {"Rotation", "Mode=Clockwise;AutoDetect=PortraitOnly;Mirror=true"},
    {"BinaryPatchcodeDetection",
     "MinBarWidth=1 mm;MaxBarWidth=9 mm;DetectDirection=Vertical;UseOldAlgorithm=true"},
    {"BlankPageDetection",
     "Mode=BlackAreaRatio;Preset=OneLineOK;MarginTop=1 pi;MarginBottom=2 pi;MarginLeft=3 pi;"
     "MarginRight=4 "
     "pi;BlackAreaRatio=0.1;ThresholdAlgorithm=Image;ThresholdMode=Fast;Red=1;Green=2;"
     "Blue=3;Red=4;Green=5;Blue=6;Dither=true"},
    {"ColorAutoDetection",
     "Quality=Good;Features=Image;Mode=Good;Algorithm=Image;DetectType=Ratio;Threshold=9;"
     "IgnorePaperColor=true;"
     "Brightness=40;Contrast=60;Dither=true"},
    {"DigitalStamp", "Merge=false;StampCoordinatesUnits=Inches"},
    {"Crop",
     "Mode=PhotoCrop;HorzAlignment=Left;VertAlignment=Bottom;Top=1 pi;Bottom=2 pi;Left=3 pi;"
     "Right=4 pi;ForceSymmetry=true;FixedWidth=5 pi;FixedHeight=6 pi"},
    {"Threshold",
     "Quality=Fast;Features=Text Barcode;Mode=Fast;Algorithm=Image;Output=Grayscale;Brightness=40;"
     "Contrast=60;Dither=true"},
    {"BlackOverscanRemoval",
     "Mode=ClearBlackOverscan;DoInvertCheck=false;MaxProcessingLeft=1 mm;MaxProcessingRight=2 mm;"
     "MaxProcessingTop=3 mm;MaxProcessingBottom=4 mm"},
    {"BackgroundDropout", "Sensitivity=-5;NewBackgroundColor=ff102030;ConversionMode=Dropout"},
    {"ColorCodeDetection",
     "DebugImage=true;MergingDistance=2 pt;MarkSize=3 pt;MarkSaturation=70;ColorSensitivity=30;"
     "MarkColor=ffff0000;ColorDefined=true"},
    {"ColorAdjustments",
     "AutoMode=False;Algorithm=Nonlinear;AlgorithmApplyMode=ByChannel;LinearMode=CutoffFraction;"
     "double=-1;double=1"},
    {"BinaryBorderRemoval",
     "DoInvertCheck=false;SameValuesForAllSides=true;MaxProcessingLeft=1 mm;MaxProcessingRight=2 "
     "mm;"
     "MaxProcessingTop=3 mm;MaxProcessingBottom=4 mm"},
    {"BinaryCrop",
     "Mode=Fixed;VertAlignment=Top;HorzAlignment=Right;Top=1 pi;Bottom=2 pi;Left=3 pi;Right=4 pi;"
     "ForceSymmetry=true;FixedWidth=5 pi;FixedHeight=6 pi"},
    {"BinaryDeskew",
     "FillColor=ff000000;FixedAngle=12.5;RemoveShear=true;AreaPercent=50;MaxAngle=100;MinAngle=5;"
     "Direction=Both;Mode=Graphic"},
    {"BinaryDilation", "Direction=Diagonal;Amount=3"},
    {"BinaryErosion", "Direction=Vertical Diagonal;Amount=2"},
    {"BinaryHalftoneRemoval", ""},
    {"BinaryHoleRemoval", "Top=0.2;Bottom=0.3;Left=0.4;Right=1;MinHoleSize=3 pi;MaxHoleSize=20 pi"},
    {"BinaryInvert", ""},
    {"BinaryLineRemoval",
     "Mode=ReconstructForms;HorzEnable=false;HorzStraightLine=false;VertStraightLine=false;"
     "HorzMinLength=20 pi;VertMinLength=10 pi;HorzMaxGap=1 pi;VertMaxGap=2 pi;HorzCurvature=10;"
     "VertCurvature=20"},
    {"BinaryNoiseRemoval", "MaxWidth=1 mm;MaxHeight=2 mm;MinDist=3 pi;MaxAreaPercent=50"},
    {"BinaryScaling", "Width=50 pi;Height=60 pi;ResolutionAlignment=true"},
    {"BinarySkeleton", ""},
    {"BinarySmoothing", "Mode=CornerWhite"},
    {"BarcodeDetection",
     "TavBarcodeType=Code39Extended;Orientation=HorizontalVerticalDiagonal;Decode=false;"
     "IncludeControlCharacters=true;UseExtendedFeatures=true;UseChecksum=true;ScanDistance1D=2;"
     "Mode=Enhanced"},
    {"ColorDropout", ""},
    {"ColorContentDetection", "Threshold=30;SampleSize=5"},
    {"Deskew",
     "FillColor=ff0000ff;FixedAngle=-33.5;Quality=Good;Features=Image;Direction=Vertical;"
     "Mode=FixedAngle;RemoveShear=true;AreaPercent=50;MaxAngle=10;MinAngle=1"},
};

// GoogleTest finds this by argument-dependent lookup and shows the name when a case fails;
// otherwise it would print the bytes of the struct.
void PrintTo(const FilterCase& filter, std::ostream* out) {
  *out << filter.name;
}

// Puts each of the settings into the next element of its name, and removes it from the list.
void Apply(std::vector<std::string_view>& settings, XmlElement& element) {
  // Children come before the element itself, and only the front of the list is ever compared.
  // Repeated names are therefore filled in document order: Red=1 goes to the first element called
  // Red and Red=4 to the second. A setting that finds no element stays at the front and blocks all
  // those after it.
  for (XmlElement& child : element.Children) Apply(settings, child);
  if (settings.empty() || !settings.front().starts_with(element.Name + "=")) return;
  const std::string_view text = settings.front().substr(element.Name.size() + 1);
  // With a value equal to the default, a filter that lost the setting would still pass, so the
  // table must give a different one.
  EXPECT_NE(element.Text, text) << "the default of " << element.Name;
  element.Text = text;
  settings.erase(settings.begin());
}

// About half the pixels are black and the rest are split between white and yellow, since only blue
// varies, between 0 and 255. The generator is static and starts from its default seed, so a page
// depends on how many pixels were drawn before it in the same process.
Color Noise(int, int) {
  static std::mt19937 random;
  return random() % 2 ? Color::Black : Color::FromRgb(255, 255, random() % 2 * 255);
}

// The resolution is low, so that a filter that scales to a size in inches stays quick.
std::vector<NamedPage> SmallPages(ColorFormat format) {
  constexpr int kDpi = 50;
  // 131 is no multiple of 8, so at one bit a pixel the last byte of a row holds only 3 pixels.
  NamedPage pages[] = {{"one pixel", MakePage(format, 1, 1, Color::Black, kDpi)},
                       {"one row", MakePage(format, 131, 1, Noise, kDpi)},
                       {"one column", MakePage(format, 1, 131, Noise, kDpi)},
                       {"white", MakePage(format, 131, 105, Color::White, kDpi)},
                       {"black", MakePage(format, 131, 105, Color::Black, kDpi)},
                       {"noise", MakePage(format, 131, 105, Noise, kDpi)},
                       {"no resolution", MakePage(format, 131, 5, Noise, 0)}};
  return {std::make_move_iterator(std::begin(pages)), std::make_move_iterator(std::end(pages))};
}

class EveryFilter : public FilterTest, public testing::WithParamInterface<FilterCase> {
 protected:
  std::shared_ptr<TavIpFilter> Default() const {
    return TavIpFilter::CreateFilter(GetParam().name);
  }

  std::string OtherSettingsXml() const {
    XmlElement root = ParseXml(Serialization::ToXml(*Default()));
    std::vector<std::string_view> settings = Split(GetParam().otherSettings, ";");
    Apply(settings, root);
    // Anything left over is a setting whose element is missing or comes earlier in the XML than
    // the table has it.
    EXPECT_THAT(settings, testing::IsEmpty());
    return FormatXml(root);
  }

  // The failures that the filters' headers state: nothing is left of the page, or its size cannot
  // be reached, or the stamp does not say what page it was made for.
  bool MayFail() const {
    // As a string_view the name is compared by its text, not its address. Of the filters in the
    // table, the conditions admit Crop, BinaryCrop, ScalingFilter, BinaryScaling and DigitalStamp;
    // another that throws fails the test.
    const std::string_view name = GetParam().name;
    return name.ends_with("Crop") || name.find("Scaling") != name.npos || name == "DigitalStamp";
  }

  // Accepts either a run whose page, if there is one, can be read, or, for the filters that
  // MayFail admits, a TavFilterException that names the filter. An exception of an unrelated type
  // is not caught here and fails the test. The input page is checked after the catch, so it must
  // be unchanged and unlocked on both paths.
  void ExpectSoundRun(const TavIpFilter& filter, const TavImage& page) const {
    const PagePtr before = page.Clone();
    try {
      const FilterRun run = RunFilter(filter, page);
      if (run.page) run.page->GetPixels(ColorFormat::Gray8White1);
    } catch (const TavFilterException& failure) {
      EXPECT_TRUE(MayFail()) << failure.what();
      EXPECT_EQ(failure.GetFilterName(), GetParam().name);
    }
    EXPECT_EQ(page.GetPixels(page.GetColorFormat()), before->GetPixels(before->GetColorFormat()));
    EXPECT_EQ(page.GetXResolution(), before->GetXResolution());
    EXPECT_FALSE(page.IsLocked());
  }
};

INSTANTIATE_TEST_SUITE_P(Registry, EveryFilter, testing::ValuesIn(kFilters));

TEST(Registry, ListsTheFiltersInOrderAndKnowsNoOthers) {
  std::vector<std::string> names;
  for (const FilterCase& filter : kFilters) names.push_back(filter.name);
  // The lists are compared whole, order included, so a filter added to the registry also needs a
  // row at the same place in kFilters.
  EXPECT_EQ(TavIpFilter::GetAvailableFilters(), names);
  for (const char* name : {"", "binaryinvert", "TavIpFilterProcessor"}) {
    EXPECT_EQ(TavIpFilter::CreateFilter(name), nullptr);
  }
}

TEST_P(EveryFilter, KeepsItsSettingsThroughXmlAndClone) {
  const std::string xml = OtherSettingsXml();
  const auto loaded = Serialization::FromXml(xml);
  EXPECT_EQ(loaded->GetName(), GetParam().name);
  // Since the loaded values differ from the defaults, a setting that is not read back shows up as
  // a difference in the text.
  EXPECT_EQ(Serialization::ToXml(*loaded), xml);

  TavIpFilterProcessor chain;
  chain.GetFilterList().Add(loaded->Clone());
  EXPECT_EQ(Serialization::ToXml(*ThroughXml(chain)->GetFilterList()[0]), xml);
}

TEST_P(EveryFilter, CopesWithAwkwardPagesInEveryFormat) {
  // This filter serves for all the pages, whereas Default() makes a new one for each run, so
  // anything that a run leaves behind in a filter can show here.
  const auto other = Serialization::FromXml(OtherSettingsXml());
  for (const ColorFormat format : AllColorFormats()) {
    for (const auto& [name, page] : SmallPages(format)) {
      SCOPED_TRACE(name + ", " + format.ToString());
      ExpectSoundRun(*Default(), *page);
      ExpectSoundRun(*other, *page);
    }
  }
}

TEST_P(EveryFilter, NeverTurnsATruncatedPageIntoAResult) {
  for (const ColorFormat format :
       {ColorFormat::BlackWhite0, ColorFormat::Gray8White1, ColorFormat::Rgb}) {
    // The try block is inside the loop so that an exception for one format does not keep the
    // others from being tested. A null page passes too: the filter then gave no new page.
    try {
      EXPECT_EQ(RunFilter(*Default(), *MakeTruncatedPage(format)).page, nullptr)
          << format.ToString();
    } catch (const TavException&) {
      // As it should be, unless the filter had no need to read the page.
    }
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
