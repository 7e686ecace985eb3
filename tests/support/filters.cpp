#include "support/filters.h"

namespace TavIpTest {

using namespace Tavrenna;
using namespace Tavrenna::TavIp;

FilterRun RunFilter(const TavIpFilter& filter, const TavImage& page) {
  const auto step = filter.Clone();
  TavIpFilterProcessor processor;
  processor.GetFilterList().Add(step);
  TavIpImageResult outcome = processor.Run(page);
  return {outcome.TakeImage(), *outcome[*step]};
}

PagePtr MakeTruncatedPage(ColorFormat format) {
  PagePtr page = MakePage(format, 200, 150, Color::White);
  page->SetTag(TagInt(kTagImageLength, 300));
  return page;
}

}  // namespace TavIpTest
