/*
 * Runs a single filter through a real processor, and counts what filters leave behind.
 */
#include "support/filters.h"

namespace TavIpTest {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;

FilterRun RunFilter(const TavIpFilter& filter, const TavImage& page) {
  const auto step = filter.Clone();
  TavIpFilterProcessor processor;
  processor.GetFilterList().Add(step);
  TavIpImageResult outcome = processor.Run(page);
  // The result is looked up by the clone, as that is the step the processor was given.
  return {outcome.TakeImage(), *outcome[*step]};
}

// Runs before the members are destroyed, so m_kit still holds the kit while the counts are taken.
FilterLeakCheck::~FilterLeakCheck() {
  EXPECT_EQ(Ostrem::CountImages(), 0) << "kit images left over";
  EXPECT_EQ(Ostrem::CountRois(), 0) << "ROIs left over";
  EXPECT_EQ(GlobalBlockCount(), 0) << "global memory left over";
}

PagePtr MakeTruncatedPage(ColorFormat format) {
  PagePtr page = MakePage(format, 200, 150, Color::White);
  page->SetTag(TagInt(kTagImageLength, 300));
  return page;
}

}  // namespace TavIpTest
