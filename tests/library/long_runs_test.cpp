// Whole chains the way they run in production: on several threads, and for thousands of pages.
#include <thread>
#include <vector>

#include <malloc.h>

#include <tavip/kit/api/kit.h>
#include <tavip/tavip.h>

#include "support/filters.h"

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;

// Skewed text on grey paper, with overscan on the left and a rule across.
PagePtr ScannedPage(int width, int height, double degrees) {
  GreyPixels page = DrawTextPage({.width = width,
                                  .height = height,
                                  .margin = 30,
                                  .dpi = 150,
                                  .clockwiseDegrees = degrees,
                                  .paper = 220,
                                  .ink = 30});
  // The strip, at level 10, is darker than the ink at 30. It and the rule are painted after the
  // text was turned, so they stay plumb and level whatever the angle.
  page.Fill(0, 0, 12, height, 10);
  page.Fill(30, height / 2, width - 60, 2, 30);
  return MakePage(ColorFormat::Rgb, page, 150);
}

// Every filter, in an order that leaves each one something to do.
std::shared_ptr<TavIpFilterProcessor> FullChain() {
  const auto chain = std::make_shared<TavIpFilterProcessor>();
  TavIpFilterCollection& filters = chain->GetFilterList();

  const auto stamp = std::make_shared<DigitalStamp>();
  stamp->GetAnnotationDocument()->Items.push_back(
      Annotation::RectangleItem{{40, 5}, {30, 15}, Color::FromRgb(255, 0, 0)});
  filters.Add(stamp);
  const auto dropout = std::make_shared<ColorDropout>();
  dropout->GetColorMap()->Add({Color::FromRgb(0, 0, 255), 40}, Color::White);
  filters.Add(dropout);
  const auto scaling = std::make_shared<ScalingFilter>();
  scaling->SetMode(ScalingMode::ScaleWithCoefficient);
  scaling->SetScaleFactor(0.9);
  filters.Add(scaling);

  // Threshold turns the page bitonal, which a test below relies on as well, so the filters named
  // Binary have to come after it.
  for (const char* name : {"ColorCodeDetection",
                           "ColorContentDetection",
                           "BlackOverscanRemoval",
                           "ColorAdjustments",
                           "BackgroundDropout",
                           "Deskew",
                           "Crop",
                           "ColorAutoDetection",
                           "Threshold",
                           "BarcodeDetection",
                           "BinaryPatchcodeDetection",
                           "Rotation",
                           "BinaryBorderRemoval",
                           "BinaryDeskew",
                           "BinaryHoleRemoval",
                           "BinaryLineRemoval",
                           "BinaryNoiseRemoval",
                           "BinaryHalftoneRemoval",
                           "BinarySmoothing",
                           "BinaryDilation",
                           "BinaryErosion",
                           "BinarySkeleton",
                           "BinaryCrop"}) {
    filters.Add(TavIpFilter::CreateFilter(name));
  }
  filters.Add(Serialization::FromXml("<BinaryScaling><Width>200 pi</Width></BinaryScaling>"));

  const auto invert = std::make_shared<BinaryInvert>();
  invert->SetRegion(
      std::make_shared<TavIpRegion>(Rectangle{30, 20, 100, 50}, TavIpRegionType::ExcludeRegion));
  filters.Add(invert);
  filters.Add(std::make_shared<BlankPageDetection>());
  return chain;
}

// All that a run found and made.
std::string Outcome(TavIpFilterProcessor& chain, const TavImage& page) {
  // The findings of each step and the rows of the picture go into one string, so that a single
  // comparison covers both. The chain must end with an image, since the picture is taken through
  // its pointer.
  const TavIpImageResult result = chain.Run(page);
  std::string outcome;
  for (const auto& step : result.GetResults()) outcome += step.Result->ToString();
  for (const std::string& row : PictureOf(*result.GetImage())) outcome += '\n' + row;
  return outcome;
}

// Returns only when all eight copies of `work` have ended, because the vector's destructor joins
// each jthread. The lambdas may therefore capture the caller's locals by reference.
template <typename Work>
void OnEightThreads(Work work) {
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 8; ++thread) threads.emplace_back(work);
}

// Nothing keeps the kit started here, so the threads also race to start and to stop it.
TEST(Threads, EightChainsOnOnePageGiveWhatOneGives) {
  const auto chain = FullChain();
  const PagePtr page = ScannedPage(405, 300, 2);
  const std::string expected = Outcome(*chain, *page);

  OnEightThreads([&] {
    // Each thread runs a clone of its own, but all of them clone the one chain at the same time.
    // Three runs on a clone also show whether one page leaves something behind that changes the
    // next.
    const auto own = std::static_pointer_cast<TavIpFilterProcessor>(chain->Clone());
    for (int run = 0; run < 3; ++run) EXPECT_EQ(Outcome(*own, *page), expected);
  });
}

// No outcome is compared here. Filters and pages are both shared, and the test fails through a
// crash or a race that a sanitizer reports.
TEST(Threads, EveryFilterMayReadAPageThatOthersAreReading) {
  const PagePtr colour = ScannedPage(205, 150, 0);
  // Made before the threads start, so that each filter meets a colour page and a bitonal one,
  // whichever it is meant for.
  const PagePtr bitonal = RunFilter(Threshold(), *colour).page;
  const auto chain = FullChain();
  OnEightThreads([&] {
    for (const auto& filter : chain->GetFilterList()) {
      RunFilter(*filter, *colour);
      RunFilter(*filter, *bitonal);
    }
  });
}

TEST(Threads, SettingsChangeOnlyBetweenPages) {
  const auto threshold = std::make_shared<Threshold>();
  TavIpFilterProcessor shared;
  shared.GetFilterList().Add(threshold);
  const PagePtr page = ScannedPage(205, 150, 0);
  // Taken with the initial settings, so the brightness of 50 that the threads put back has to give
  // the same outcome as the initial one.
  const std::string normal = Outcome(shared, *page);

  OnEightThreads([&] {
    for (int run = 0; run < 10; ++run) {
      EXPECT_EQ(Outcome(shared, *page), normal);
      // One hold of the lock spans both setters. A run that keeps to the lock finds 50 before or
      // after, but not the 100 in between; with a hold for each setter it could pick up the 100.
      const std::scoped_lock both(threshold->GetSyncRoot());
      threshold->SetBrightness(100);
      threshold->SetBrightness(50);
    }
  });
}

// An application may hold the public lock across several calls of the kit's own API, here with a
// progress callback of its own, while other threads run filters that use the kit too.
TEST(Threads, KitCallsUnderThePublicLockSeeNoFilterRunOfAnotherThread) {
  const TavIpLib::KitUser kit;
  const PagePtr page = MakePage(ColorFormat::BlackWhite0, 64, 64, [](int x, int y) {
    return Grey(x % 9 == 0 || y % 7 == 0 ? 0 : 255);
  });
  const auto ownWork = [] {
    using OstremLib = OstremPageWrapper::OstremLib;
    std::vector<int> reported;
    OstremPageWrapper::OstremLibLock();
    const int image = OstremLib::CreateNewImage(64, 64, 300, 300);
    // Captures nothing, so that it converts to a plain function pointer; the vector reaches it
    // through the last argument of the registration.
    const auto note = [](const Ostrem::ProgressStatus* status, void* notes) {
      static_cast<std::vector<int>*>(notes)->push_back(status->image);
      return 1;
    };
    Ostrem::ZRM_SetProgressCallback(note, nullptr, &reported);
    Ostrem::ZRM_ImageMorphology(image, 1, 2, 3);
    // Cleared while the lock is still held: `reported` is a local, and a callback left in place
    // could write to it after this function has returned.
    Ostrem::ZRM_SetProgressCallback(nullptr, nullptr, nullptr);
    OstremLib::DestroyImage(image);
    OstremPageWrapper::OstremLibUnlock();
    // A filter run that slipped in between could have reported an image other than this one.
    // Each() also accepts an empty vector, so the first condition is what proves that the callback
    // ran.
    EXPECT_THAT(reported, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(image)));
  };
  // Declared after `kit`, `page` and `ownWork`, so it is destroyed first and joins the threads
  // while what they refer to still exists.
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&] {
      for (int run = 0; run < 20; ++run) RunFilter(BinaryDilation(), *page);
    });
    threads.emplace_back([&] {
      for (int run = 0; run < 20; ++run) ownWork();
    });
  }
}

using Soak = FilterTest;

TEST_F(Soak, TwoThousandPagesLeaveMemoryFlat) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "The sanitizer's allocator keeps its own books, and checks for leaks itself.";
#endif
  // One chain serves both measurements, so whatever it gathers from page to page counts as growth.
  const auto chain = FullChain();
  const PagePtr pages[] = {ScannedPage(405, 300, 2), ScannedPage(333, 401, -1),
                           ScannedPage(260, 220, 0)};
  // Blocks that the allocator maps directly are missing from uordblks, so hblkhd is added, or a
  // leaked large buffer could go unseen. The pages take turns: 300 runs are 100 of each size.
  const auto bytesInUseAfter = [&](int pageCount) {
    for (int page = 0; page < pageCount; ++page) chain->Run(*pages[page % std::size(pages)]);
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
  };

  // The first 300 pages fill caches and make one-time allocations before the baseline is taken.
  // The allowance is 2000 * 24 = 48,000 bytes.
  const std::size_t warm = bytesInUseAfter(300);
  // Less than the smallest block for every page; what remains is the allocator's own cache.
  EXPECT_LT(bytesInUseAfter(2000), warm + 2000 * 24);
}

}  // namespace
}  // namespace Tavrenna::TavIp
