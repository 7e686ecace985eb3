/*
 * Tests how a chain of filters passes a page along, gathers results and reports failures, and how
 * a filter list keeps track of its owner. Most steps are lambdas: one records the page width,
 * another returns a page one pixel wider, so the widths tell which steps ran before a given one.
 * Chains can be nested, being filters themselves. The list tests rely on a filter belonging to at
 * most one processor until it is removed, replaced or cleared away.
 */
#include <tavip/analysis/threshold/threshold.h>
#include <tavip/framework/bridge/exception.h>
#include <tavip/framework/filter_access.h>

#include "support/environment.h"
#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;
using Processor = PageTest;

// Notes the width of the page that it sees and changes nothing.
std::shared_ptr<TavIpFilter> Measure() {
  return std::make_shared<LambdaFilter>([](TavImage& page, TavIpResult& result) {
    result.Add("Width", page.GetWidth());
    // Returning null means that there is no new page, so the next step sees the same one.
    return nullptr;
  });
}

std::shared_ptr<TavIpFilter> Widen() {
  return std::make_shared<LambdaFilter>([](TavImage& page, TavIpResult&) {
    return MakePage(ColorFormat::Rgb, page.GetWidth() + 1, 1, Color::Black);
  });
}

std::shared_ptr<TavIpFilterProcessor> Chain(
    std::initializer_list<std::shared_ptr<TavIpFilter>> steps) {
  auto chain = std::make_shared<TavIpFilterProcessor>();
  for (const auto& step : steps) chain->GetFilterList().Add(step);
  return chain;
}

// Draws a new page on every call, so a second call gives an untouched copy to compare with.
PagePtr SmallPage() {
  return MakePage(ColorFormat::Rgb, {"r#.", "gb+"});
}

TEST_F(Processor, EachFilterSeesWhatTheOneBeforeProduced) {
  const auto first = Measure(), last = Measure();
  const PagePtr page = SmallPage();
  const TavIpImageResult outcome = Chain({first, Widen(), Widen(), last})->Run(*page);

  // Results are found by the filter object itself. The page starts 3 wide and two widenings make
  // it 5; a new Measure that never ran has no result.
  EXPECT_EQ(outcome[*first]->Get<int>("Width"), 3);
  EXPECT_EQ(outcome[*last]->Get<int>("Width"), 5);
  EXPECT_EQ(outcome[*Measure()], nullptr);
  // The widening steps have results too, although they add no values.
  EXPECT_EQ(outcome.GetResults().size(), 4);
  EXPECT_EQ(PictureOf(*outcome.GetImage()), PagePicture{"#####"});
  EXPECT_FALSE(page->IsLocked());
}

TEST_F(Processor, GivesNoPageWhenNoFilterProducedOne) {
  const PagePtr grey = MakePage(ColorFormat::Gray8White1, {"#."});
  EXPECT_EQ(Chain({})->Run(*grey).GetImage(), nullptr);
  // A nested chain without a new page counts as a step without one.
  EXPECT_EQ(Chain({Measure(), Chain({Measure()})})->Run(*grey).GetImage(), nullptr);
}

TEST_F(Processor, ANestedChainHandsOnItsPageAndListsItsResults) {
  const auto inside = Measure();
  const auto inner = Chain({Widen(), inside});
  const TavIpImageResult outcome = Chain({Widen(), inner, Widen()})->Run(*SmallPage());

  // The widths run from 3 to 4, to 5 inside the nested chain, and to 6 after it.
  EXPECT_EQ(outcome.GetImage()->GetWidth(), 6);
  // The outer outcome holds one result for the nested chain, and the results of its filters lie in
  // a list within that.
  EXPECT_EQ(outcome[*inner]->Get<FilterResults>("ResultsList").Find(*inside)->Get<int>("Width"), 5);
}

TEST_F(Processor, ACustomFilterCannotChangeTheCallersPage) {
  const PagePtr page = SmallPage();
  const LambdaFilter inPlace([](TavImage& image, TavIpResult&) {
    // Replaces the contents of the image it was given, so the test fails if that image shares them
    // with the caller's page.
    image.Import(Bitmap(1, 1, PixelFormat::Format24bppRgb));
    return image.Clone();
  });
  EXPECT_EQ(RunFilter(inPlace, *page).page->GetWidth(), 1);
  EXPECT_TRUE(SamePixels(*page, *SmallPage()));
}

TEST_F(Processor, FailuresOfThePixelLayerNameTheFilter) {
  // A library exception, a bare number, a C string and a standard exception: whatever is thrown
  // must come out as the same kind of failure.
  const std::function<void()> failures[] = {
      [] { throw TavIpLib::Exception(L"native"); }, [] { throw -4500; },
      [] { throw "Unrecognized Format"; }, [] { throw std::bad_alloc(); }};
  const PagePtr page = SmallPage();
  for (const auto& fail : failures) {
    const auto failing = std::make_shared<LambdaFilter>([&](TavImage&, TavIpResult&) {
      fail();
      return nullptr;
    });
    // The failing filter is one chain down, and the error must name it rather than the chain
    // around it.
    const auto chain = Chain({Widen(), Chain({failing})});
    EXPECT_THAT([&] { chain->Run(*page); }, FailsInFilter("Lambda"));
    EXPECT_THAT([&] { chain->Run(*page); },
                ThrowsText<TavException>("Filter can't process this image."));
  }
  // The lock on the page must be released on the failing path as well.
  EXPECT_FALSE(page->IsLocked());
}

TEST_F(Processor, AFailedConversionNamesTheFilterAndItsCause) {
  // Caught by hand because the exception inside is examined too. The page lacks part of its data,
  // so the conversion fails, yet the filter is still named.
  try {
    RunFilter(*Measure(), *MakeTruncatedPage(ColorFormat::Gray8White1));
    FAIL();
  } catch (const TavFilterException& failure) {
    EXPECT_EQ(failure.GetFilterName(), "Lambda");
    EXPECT_THROW(std::rethrow_exception(failure.GetInnerException()), TavException);
  }
}

TEST_F(Processor, ACloneHasFiltersOfItsOwn) {
  const auto threshold = std::make_shared<Threshold>();
  const auto clone = std::static_pointer_cast<TavIpFilterProcessor>(Chain({threshold})->Clone());
  // Changed after cloning: had the clone shared the filter, it would show 80 instead of 50.
  threshold->SetBrightness(80);
  EXPECT_EQ(static_cast<Threshold&>(*clone->GetFilterList()[0]).GetBrightness(), 50);
}

TEST_F(Processor, TracesEachStepOnlyWhenAsked) {
  const auto trace = [] {
    testing::internal::CaptureStderr();
    RunFilter(*Measure(), *MakePage(ColorFormat::Gray8White1, {"#."}));
    return testing::internal::GetCapturedStderr();
  };
  // The first run is silent and the second is traced, so the variable must not be read once and
  // remembered. It is set for the remainder of the test only.
  EXPECT_EQ(trace(), "");
  const ScopedVariable tracing("TAVIP_TRACE", "1");
  EXPECT_THAT(trace(),
              testing::ContainsRegex("was locked.*Filter Lambda is running.*Width: 2.*"
                                     "Copy image from TavmImage to TavmImage.*was unlocked"));
}

TEST(FilterList, AFilterIsInOneProcessorAtATime) {
  const auto filter = Measure();
  const auto first = Chain({filter}), second = Chain({});
  EXPECT_THAT([&] { second->GetFilterList().Add(filter); },
              ThrowsText<ArgumentException>("Filter is already inserted in processor."));
  EXPECT_THROW(second->GetFilterList().Add(nullptr), ArgumentNullException);

  EXPECT_TRUE(first->GetFilterList().Remove(*filter));
  // An index past the end of the empty list must fail without claiming the filter, or the Add that
  // follows would be refused.
  EXPECT_THROW(second->GetFilterList().InsertItem(1, filter), ArgumentOutOfRangeException);
  second->GetFilterList().Add(filter);
  second->GetFilterList().Clear();
  EXPECT_EQ(FilterAccess::GetProcessor(*filter), nullptr);
}

TEST(FilterList, RefusesEveryCycle) {
  const auto inner = Chain({});
  const auto outer = Chain({Chain({inner})});
  const auto refused =
      ThrowsText<ArgumentException>("Processor can't be added to its own filter list.");
  EXPECT_THAT([&] { outer->GetFilterList().Add(outer); }, refused);
  // The inner chain lies two levels below the outer one, so checking only the direct owner would
  // miss this cycle.
  EXPECT_THAT([&] { inner->GetFilterList().Add(outer); }, refused);
}

TEST(FilterList, AReplacedFilterIsFreeAgain) {
  const auto replaced = Measure(), replacement = Measure();
  const auto chain = Chain({replaced}), other = Chain({});
  chain->GetFilterList().SetItem(0, replacement);
  EXPECT_EQ(FilterAccess::GetProcessor(*replaced), nullptr);
  EXPECT_EQ(FilterAccess::GetProcessor(*replacement), chain.get());
  other->GetFilterList().Add(replaced);
  // By now the first filter belongs to the other chain, and this second replacement must not
  // disturb that. It frees the replacement, which can then be added again as the second entry.
  chain->GetFilterList().SetItem(0, Measure());
  chain->GetFilterList().Add(replacement);
  EXPECT_EQ(FilterAccess::GetProcessor(*replaced), other.get());
  EXPECT_EQ(chain->GetFilterList().size(), 2U);
}

TEST(Result, KeepsKeysInOrderAndTypesApart) {
  TavIpResult result;
  EXPECT_EQ(result.ToString(), "TavIpResult:");
  result.Add("SkewAngle", 2.5);
  result.Add("Blank", true);
  result.Add("Patchcode", "T");
  EXPECT_EQ(result.ToString(),
            "TavIpResult:\nKey: SkewAngle; Value: 2.5\nKey: Blank; Value: True\nKey: Patchcode; "
            "Value: T");
  // A value is read only as the type it was stored with: 2.5 isn't cut to an int. A missing key
  // and a repeated one throw the same type of exception.
  EXPECT_THROW(result.Get<int>("SkewAngle"), ArgumentException);
  EXPECT_THROW(result.Get<int>("Absent"), ArgumentException);
  EXPECT_THROW(result.Add("Blank", false), ArgumentException);
}

}  // namespace
}  // namespace Tavrenna::TavIp
