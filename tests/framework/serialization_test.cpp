/*
 * Checks that filters and chains of filters survive being written to XML and read back, and that
 * bad profiles are refused with the right exception and a message that says where the fault lies.
 * Small helpers wrap a filter's settings in the elements of a chain, so that a test spells out
 * only the part it is about. A sample filter with two properties, built once for each XML layout,
 * covers the layouts' own rules without relying on a real filter.
 */
#include <tavip/analysis/stamp/digital_stamp.h>
#include <tavip/analysis/threshold/threshold.h>
#include <tavip/framework/value_checks.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace Serialization;
using namespace TavIpTest;
using enum TavIpRegionType;
using TavImaging::ThresholdAlgorithm;

// Nothing is escaped here: the filter must be well-formed XML, and the type must contain no
// apostrophe, since the attribute is quoted with one.
std::string Profile(const std::string& type, const std::string& filter) {
  return "<TavIpFilterProcessor><FilterList><TavIpFilter Type='" + type + "'>" + filter +
         "</TavIpFilter></FilterList></TavIpFilterProcessor>";
}

std::string ThresholdProfile(const std::string& settings) {
  return Profile("Tavrenna.TavIp.Threshold,Tavrenna.TavIp",
                 "<Threshold>" + settings + "</Threshold>");
}

// The layout is a template parameter, so the same two properties can be read both by name and in a
// fixed order. Each layout makes a class of its own, with its own property table.
template <XmlLayout kLayout>
class Sample final : public RegisteredFilter<Sample<kLayout>> {
 public:
  static constexpr std::string_view ClassName = "Sample";

  Sample() : RegisteredFilter<Sample>(TavIpFilter::Regions::kAny) {}

  Color GetInk() const { return m_ink; }
  void SetInk(Color value) { m_ink = value; }
  double GetShare() const { return m_share; }
  // The range check runs before the assignment, so a refused value leaves the old share in place.
  void SetShare(double value) { m_share = InRange(value, 0, 1); }

  static const PropertyTable<Sample>& Properties() {
    using Self = Sample;
    // Built on the first call and shared by the filters of this class. The order of the entries
    // matters for the ordered layout, which expects Ink before Share.
    static const PropertyTable<Self> table(kLayout, {TAVIP_PROPERTY(Ink), TAVIP_PROPERTY(Share)});
    return table;
  }

 private:
  ColorFormat GetPreferredColorFormat(ColorFormat format) const override { return format; }

  Color m_ink = Color::Black;
  double m_share = 0;
};

TEST(Serialization, ANestedChainSurvives) {
  const auto threshold = std::make_shared<Threshold>();
  // 70 differs from the default of 50, so a setting lost on the way would show.
  threshold->SetBrightness(70);
  const auto inner = std::make_shared<TavIpFilterProcessor>();
  inner->GetFilterList().Add(threshold);
  TavIpFilterProcessor outer;
  outer.GetFilterList().Add(inner);

  EXPECT_THAT(ToXml(outer),
              testing::HasSubstr("<TavIpFilter Type=\"Tavrenna.TavIp.Threshold,Tavrenna.TavIp\">"));
  const auto loaded = ThroughXml(outer);
  // A dynamic_cast to a reference throws if the type is wrong, so these casts also check which
  // classes were created.
  const auto& loadedInner = dynamic_cast<TavIpFilterProcessor&>(*loaded->GetFilterList()[0]);
  EXPECT_EQ(dynamic_cast<Threshold&>(*loadedInner.GetFilterList()[0]).GetBrightness(), 70);
}

TEST(Serialization, AbsentElementsKeepTheirDefaultsAndTheAssemblyIsNotCompared) {
  // Only the class name in front of the first comma has to match. The settings show what the
  // reader tolerates: a boolean in capitals, an element it does not know, and blanks around a
  // number. Brightness is absent and so stays at 50.
  const auto chain = FromXml<TavIpFilterProcessor>(
      Profile("Tavrenna.TavIp.Threshold, Other, Version=1",
              "<Threshold><Dither>TRUE</Dither><New/><Contrast> 7 </Contrast></Threshold>"));
  const auto& threshold = dynamic_cast<Threshold&>(*chain->GetFilterList()[0]);
  EXPECT_TRUE(threshold.GetDither());
  EXPECT_EQ(threshold.GetContrast(), 7);
  EXPECT_EQ(threshold.GetBrightness(), 50);
}

TEST(Serialization, EachKindOfBadProfileHasItsException) {
  EXPECT_THROW(FromXml("<TavIpFilterProcessor>"), XmlException);
  // The profile is sound in itself, but its filter is not the class that the caller asked for.
  EXPECT_THROW(FromXml<TavIpFilterProcessor>("<Threshold/>"), XmlException);
  // The type is known, but the element inside does not belong to it.
  EXPECT_THROW(FromXml(Profile("Tavrenna.TavIp.Threshold", "<Other/>")), XmlException);
  EXPECT_THROW(FromXml(Profile("Tavrenna.TavIp.Nothing,Tavrenna.TavIp", "")), TypeLoadException);
  // Without its namespace, the name of a class is not found.
  EXPECT_THROW(FromXml(Profile("Threshold", "<Threshold/>")), TypeLoadException);
  EXPECT_THROW(FromXml(ThresholdProfile("<Contrast>high</Contrast>")), FormatException);
  EXPECT_THROW(FromXml(ThresholdProfile("<Output>Sepia</Output>")), FormatException);
  EXPECT_THROW(FromXml(ThresholdProfile("<Contrast>101</Contrast>")), ArgumentOutOfRangeException);
  // Threshold does not take a region, so even an empty one is refused. In the next line the
  // distance without a unit fails first, before the region gets as far as the filter.
  EXPECT_THROW(FromXml(ThresholdProfile("<Region/>")), NotSupportedException);
  EXPECT_THROW(FromXml(ThresholdProfile("<Region><X>3</X></Region>")), TavDistanceFormatException);
}

// A chain whose second filter is `filter`, of the class `className`, after a sound Threshold.
std::string SecondInChain(const std::string& className, const std::string& filter) {
  const auto item = [](const std::string& name, const std::string& content) {
    return "<TavIpFilter Type='Tavrenna.TavIp." + name + ",Tavrenna.TavIp'>" + content +
           "</TavIpFilter>";
  };
  return "<TavIpFilterProcessor><FilterList>" + item("Threshold", "<Threshold/>") +
         item(className, filter) + "</FilterList></TavIpFilterProcessor>";
}

TEST(Serialization, ARefusalSaysWhichFilterOfTheListAndWhichElementItCameFrom) {
  const auto load = [](const std::string& className, const std::string& settings) {
    // Captures by copy, because the returned function runs after the arguments of this call are
    // gone.
    return [=] {
      FromXml(SecondInChain(className, "<" + className + ">" + settings + "</" + className + ">"));
    };
  };
  const auto noiseWidth = [&](const std::string& width) {
    return load("BinaryNoiseRemoval", "<MaxWidth>" + width + "</MaxWidth>");
  };
  const std::string unity =
      "<Polynomial><ArrayOfDouble><double>1</double><double>0</double>"
      "</ArrayOfDouble></Polynomial>";
  const std::string badCurve =
      "<Polynomial><ArrayOfDouble><double>abc</double></ArrayOfDouble></Polynomial>";
  // The second of the four curves is the bad one. The message names the Polynomial element but not
  // which of them it was.
  const std::string adjustments =
      "<AutoMode>False</AutoMode><Algorithm>Nonlinear</Algorithm><AlgorithmApplyMode>ByChannel"
      "</AlgorithmApplyMode><LinearMode>CutoffFraction</LinearMode>" +
      unity + badCurve + unity + unity;

  EXPECT_THAT(load("Threshold", "<Contrast>101</Contrast>"),
              ThrowsText<ArgumentOutOfRangeException>(
                  "filter 2 of the list, Threshold, Contrast: value is out of range."));
  EXPECT_THAT(noiseWidth("3 furlongs"),
              ThrowsText<TavDistanceFormatException>(
                  "filter 2 of the list, BinaryNoiseRemoval, MaxWidth: Measurement has "
                  "unrecognized units."));
  // Here the unit is known and the number is not, the reverse of the case before, and the message
  // differs accordingly.
  EXPECT_THAT(noiseWidth("three pi"),
              ThrowsText<TavDistanceFormatException>(
                  "filter 2 of the list, BinaryNoiseRemoval, MaxWidth: Cannot convert string to "
                  "a measurement."));
  EXPECT_THAT(noiseWidth(""), ThrowsText<TavDistanceFormatException>(
                                  "filter 2 of the list, BinaryNoiseRemoval, MaxWidth: An empty "
                                  "string is not a valid measurement."));
  EXPECT_THAT(load("ColorAdjustments", adjustments),
              ThrowsText<FormatException>(
                  "filter 2 of the list, ColorAdjustments, Polynomial: 'abc' is not a valid "
                  "double."));
  // The name is read without trouble; it is the filter that turns the type down. The refusal still
  // carries the full path to the element.
  EXPECT_THAT(load("BarcodeDetection", "<Types><TavBarcodeType>PatchT</TavBarcodeType></Types>"),
              ThrowsText<NotSupportedException>(
                  "filter 2 of the list, BarcodeDetection, Types: This type of barcode is not "
                  "supported by the filter."));
  EXPECT_THAT(load("Threshold", "<Region><X>3</X></Region>"),
              ThrowsText<TavDistanceFormatException>(
                  "filter 2 of the list, Threshold, Region, X: Measurement has unrecognized "
                  "units."));
  // The filter could not be created, so the path ends at its place in the list and has no class or
  // element to add.
  EXPECT_THAT(
      [] { FromXml(SecondInChain("Nothing", "<Nothing/>")); },
      ThrowsText<TypeLoadException>("filter 2 of the list: Could not load type 'Nothing'."));
  // A chain within a chain names both places; a filter read on its own names itself.
  EXPECT_THAT(
      [] {
        // ThresholdProfile yields a whole chain, which here becomes the second filter of the outer
        // one. The path therefore reads from the outside in, with places counted from 1.
        FromXml(
            SecondInChain("TavIpFilterProcessor", ThresholdProfile("<Dither>perhaps</Dither>")));
      },
      ThrowsText<FormatException>(
          "filter 2 of the list, filter 1 of the list, Threshold, Dither: 'perhaps' is not a "
          "valid Dither."));
  EXPECT_THAT(
      [] { FromXml("<Threshold><Brightness>-1</Brightness></Threshold>"); },
      ThrowsText<ArgumentOutOfRangeException>("Threshold, Brightness: value is out of range."));
}

// Everything but the region type is valid, so a failure can come from that element alone.
std::string InvertProfile(const std::string& regionType) {
  return Profile(
      "Tavrenna.TavIp.BinaryInvert,Tavrenna.TavIp",
      "<BinaryInvert><Region><X>0 pi</X><Y>0 pi</Y><Width>1 pi</Width><Height>1 pi</Height>"
      "<RegionType>" +
          regionType + "</RegionType></Region></BinaryInvert>");
}

TEST(Serialization, EnumerationsAreReadByNameOnly) {
  // Numbers are refused even where a member has that value, and unlike booleans the names must
  // match in case.
  for (const std::string text : {"Bogus", "7", "0", "1", "regionofinterest"}) {
    EXPECT_THAT(
        [&] { FromXml(InvertProfile(text)); },
        ThrowsText<FormatException>("filter 1 of the list, BinaryInvert, Region, RegionType: '" +
                                    text + "' is not a valid RegionType."));
  }
  // An algorithm may combine several names, and each part must be a name: 'Text 4' fails because
  // of the 4.
  for (const std::string text : {"1", "Text 4", "0"}) {
    EXPECT_THAT([&] { FromXml(ThresholdProfile("<Algorithm>" + text + "</Algorithm>")); },
                ThrowsText<FormatException>("filter 1 of the list, Threshold, Algorithm: '" + text +
                                            "' is not a valid Algorithm."));
  }

  // What the library writes, it reads back, a member whose value is 0 included.
  for (const auto& [name, type] : {std::pair{"RegionOfInterest", RegionOfInterest},
                                   std::pair{"ExcludeRegion", ExcludeRegion}}) {
    const auto chain = FromXml<TavIpFilterProcessor>(InvertProfile(name));
    EXPECT_EQ(ThroughXml(*chain)->GetFilterList()[0]->GetRegion()->GetRegionType(), type);
  }
  Threshold threshold;
  // None covers the value without any flag, and the other value one with two names to be written
  // and read.
  for (const auto algorithm :
       {ThresholdAlgorithm::None, ThresholdAlgorithm::Text | ThresholdAlgorithm::Image}) {
    threshold.SetAlgorithm(algorithm);
    EXPECT_EQ(ThroughXml(threshold)->GetAlgorithm(), algorithm);
  }
}

TEST(Serialization, AValueWithoutANameIsRefusedBeforeAnythingIsWritten) {
  const auto threshold = std::make_shared<Threshold>();
  const auto stamp = std::make_shared<DigitalStamp>();
  TavIpFilterProcessor chain;
  chain.GetFilterList().Add(threshold);
  chain.GetFilterList().Add(stamp);
  // Taken while the values still have names, as the reference for what a failed save must leave
  // untouched.
  const std::string before = ToXml(chain);

  // The stamp comes second in the chain, so its case shows that a good filter in front does not
  // let a partial result out. In the last case Text is 1 and 16 has no name; the message gives the
  // whole value, 1 + 16 = 17.
  const struct {
    std::function<void()> set;
    const char* message;
  } cases[] = {
      {[&] { stamp->SetStampCoordinatesUnits(DigitalStamp::CoordinatesUnits{4}); },
       "The value 4 of DigitalStamp::CoordinatesUnits has no name, so it cannot be saved."},
      {[&] { threshold->SetAlgorithm(ThresholdAlgorithm{8}); },
       "The value 8 of ThresholdAlgorithm has no name, so it cannot be saved."},
      {[&] { threshold->SetAlgorithm(ThresholdAlgorithm::Text | ThresholdAlgorithm{16}); },
       "The value 17 of ThresholdAlgorithm has no name, so it cannot be saved."},
  };
  for (const auto& [set, message] : cases) {
    set();
    std::string saved = before;
    EXPECT_THAT([&] { saved = ToXml(chain); }, ThrowsText<InvalidOperationException>(message));
    EXPECT_EQ(saved, before);
    // Both filters get named values again, so that the next case fails only because of its own.
    threshold->SetAlgorithm(ThresholdAlgorithm::Text);
    stamp->SetStampCoordinatesUnits(DigitalStamp::CoordinatesUnits::Pixels);
  }
  // What is saved loads again.
  EXPECT_EQ(ToXml(*FromXml(before)), before);
}

TEST(Serialization, AProcessorWithoutItsListIsRefused) {
  for (const char* profile :
       {"<TavIpFilterProcessor/>", "<TavIpFilterProcessor><Filters/></TavIpFilterProcessor>"}) {
    EXPECT_THAT([&] { FromXml(profile); },
                ThrowsText<XmlException>("<FilterList> was expected in <TavIpFilterProcessor>."))
        << profile;
  }
  EXPECT_THROW(FromXml(Profile("Tavrenna.TavIp.TavIpFilterProcessor", "<TavIpFilterProcessor/>")),
               XmlException);
  // An empty chain still writes its list element, which is why it loads while a chain without the
  // element is refused.
  EXPECT_TRUE(
      FromXml<TavIpFilterProcessor>(ToXml(TavIpFilterProcessor()))->GetFilterList().empty());
}

TEST(Serialization, NestingWithoutLimitEndsInAnException) {
  std::string opening, closing;
  // The tags balance, so the text is well formed and only its depth is extreme. A reader that
  // calls itself for each level could exhaust the stack, so the depth has to end in an exception
  // before that.
  for (int level = 0; level < 50'000; ++level) {
    opening +=
        "<TavIpFilterProcessor><FilterList><TavIpFilter "
        "Type='Tavrenna.TavIp.TavIpFilterProcessor'>";
    closing += "</TavIpFilter></FilterList></TavIpFilterProcessor>";
  }
  EXPECT_THROW(FromXml(opening + "<TavIpFilterProcessor/>" + closing), XmlException);
}

TEST(Serialization, AProfileCanBeSavedWhileTheProcessExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // A process that has not built the tables yet.
  // Exit handlers and destructors of statics run in reverse order. The string is constructed
  // before the handler is registered, so it still exists when the handler runs. Tables first built
  // by the ToXml call below come after the registration, so if they were destroyed at exit, that
  // would happen before the handler needs them. The handler ends the process with 0 on a match;
  // the 1 passed to exit shows only if the handler does not run.
  const auto saveAtExit = [] {
    static std::string expected;
    std::atexit([] { std::_Exit(Serialization::ToXml(Threshold()) == expected ? 0 : 1); });
    expected = Serialization::ToXml(Threshold());
    std::exit(1);
  };
  EXPECT_EXIT(saveAtExit(), testing::ExitedWithCode(0), "");
}

TEST(Serialization, TheDefaultFormSavesTheRegion) {
  Sample<XmlLayout::kByName> saved, loaded;
  const TavIpDistance half("1/2 in");
  // The region is not in the sample's property table, yet this layout saves it along with the
  // properties.
  saved.SetRegion(std::make_shared<TavIpRegion>(half, TavIpDistance("3 mm"), half, half,
                                                TavIpRegionType::ExcludeRegion));
  XmlElement element;
  saved.WriteXml(element);
  loaded.ReadXml(element);

  // The unit is written in its short form, whatever form it was read in.
  EXPECT_EQ(element.Find("Region")->Find("X")->Text, "1/2 \"");
  // At 300 by 254 dots per inch, half an inch is 150 across and 127 down, and 3 mm is 3 / 25.4 *
  // 254 = 30 down.
  EXPECT_EQ(loaded.GetRegion()->GetRectangle(300, 254), (Rectangle{150, 30, 150, 127}));
  EXPECT_EQ(loaded.GetRegion()->GetRegionType(), TavIpRegionType::ExcludeRegion);
}

TEST(Serialization, TheOrderedFormTakesAllOrNothing) {
  Sample<XmlLayout::kInOrder> filter;
  const auto read = [&](const std::string& content) {
    // The root is called S and not Sample, because ReadXml looks only at what is inside the
    // element it is given.
    filter.ReadXml(ParseXml("<S>" + content + "</S>"));
  };
  // In turn: the wrong order, a missing element, one too many, and a value out of range.
  EXPECT_THROW(read("<Share>1</Share><Ink>ff102030</Ink>"), XmlException);
  EXPECT_THROW(read("<Ink>ff102030</Ink>"), XmlException);
  EXPECT_THROW(read("<Ink>ff102030</Ink><Share>1</Share><More/>"), XmlException);
  EXPECT_THROW(read("<Ink>ff102030</Ink><Share>2</Share>"), ArgumentOutOfRangeException);
  // In the last attempt the ink was valid and came first. It is still black, so nothing is stored
  // until the whole content has been accepted.
  EXPECT_EQ(filter.GetInk(), Color::Black);

  // Capital hex digits are accepted, but the colour is written in lower case.
  read("<Ink>FF102030</Ink><Share>0.1</Share>");
  EXPECT_THAT(ToXml(filter), testing::HasSubstr("<Ink>ff102030</Ink>\n  <Share>0.1</Share>"));
}

}  // namespace
}  // namespace Tavrenna::TavIp
