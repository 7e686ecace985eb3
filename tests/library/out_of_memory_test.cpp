// Memory may run out at any point. The call then fails or does all its work, leaves nothing behind,
// and the next one is none the worse for it.
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

#include <tavip/framework/dib_image.h>
#include <tavip/kit/api/kit.h>
#include <tavip/tavip.h>

#include "support/environment.h"
#include "support/filters.h"
#include "support/kit_pictures.h"

namespace {

// How many allocations of this thread succeed before one fails; negative when none will.
thread_local long g_allocationsLeft = -1;

}  // namespace

// Not inlined, or the compiler would take the pairing of new with free for a mistake.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return g_allocationsLeft >= 0 && g_allocationsLeft-- == 0 ? nullptr : std::malloc(size + !size);
}

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (void* block = operator new(size, std::nothrow)) return block;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
  std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace Tavrenna::TavIp {
namespace {

using namespace TavIpTest;

// Repeats `work` with each of its allocations failing in turn. It throws `Failure`, or else returns
// something that `describe` cannot tell from an undisturbed outcome.
template <typename Failure>
void ExpectAllOrNothing(const auto& work, const auto& describe) {
  const auto expected = describe(work());
  bool disturbed = true;
  for (long failing = 0; disturbed; ++failing) {
    std::optional<decltype(work())> outcome;
    g_allocationsLeft = failing;
    try {
      outcome = work();
    } catch (const Failure&) {
    }
    disturbed = std::exchange(g_allocationsLeft, -1) < 0;
    ASSERT_TRUE(outcome ? describe(*outcome) == expected : disturbed) << "allocation " << failing;
  }
}

void ExpectSoundRuns(std::shared_ptr<TavIpFilter> filter, ColorFormat format) {
  SCOPED_TRACE(filter->GetName());
  const PagePtr page = MakePage(format, 120, 90, [](int x, int y) {
    return x < 6 || (x > 30 && x < 90 && y / 10 == 4) ? Color::Black : Color::White;
  });
  TavIpFilterProcessor processor;
  processor.GetFilterList().Add(filter);
  ExpectAllOrNothing<TavException>([&] { return processor.Run(*page); },
                                   [&](const TavIpImageResult& result) {
                                     const TavImage* image = result.GetImage();
                                     return std::pair(result[*filter]->ToString(),
                                                      image ? PictureOf(*image) : PagePicture());
                                   });
}

TEST(OutOfMemory, NeverGivesAWrongPageOrLeavesAnImageBehind) {
  const FilterLeakCheck leakCheck;
  const auto deskew = std::make_shared<Deskew>();
  deskew->SetMode(DeskewMode::FixedAngle);
  deskew->SetFixedAngle(5);
  ExpectSoundRuns(deskew, ColorFormat::Rgb);
  ExpectSoundRuns(std::make_shared<Threshold>(), ColorFormat::Rgb);
  ExpectSoundRuns(std::make_shared<BlackOverscanRemoval>(), ColorFormat::BlackWhite0);
}

TEST(OutOfMemory, AKitThatFailedToStartIsStartedForTheNextPage) {
  ExpectSoundRuns(std::make_shared<BinaryInvert>(), ColorFormat::BlackWhite0);
}

TEST(OutOfMemory, NeverCutsAProfileShortOrKeepsAFilterOutOfEveryList) {
  const auto filter = std::make_shared<BlankPageDetection>();
  TavIpFilterProcessor processor;
  g_allocationsLeft = 0;
  EXPECT_THROW(processor.GetFilterList().Add(filter), std::bad_alloc);
  processor.GetFilterList().Add(filter);
  ExpectAllOrNothing<std::bad_alloc>([&] { return Serialization::ToXml(processor); },
                                     std::identity());
}

TEST(OutOfMemory, CopiesADibWholeOrNotAtAll) {
  const std::size_t blocks = GlobalBlockCount();
  {
    const DibPageWrapper dib(GlobalBlock::CopyOf(std::vector<std::uint8_t>{1, 2, 3}).Release());
    ExpectAllOrNothing<std::exception>([&] { return dib.Clone(); },
                                       [](const std::unique_ptr<DibPageWrapper>& copy) {
                                         const LockedGlobal bytes(copy->GetPageHandle());
                                         return std::vector(bytes.Bytes().begin(),
                                                            bytes.Bytes().end());
                                       });
  }
  EXPECT_EQ(GlobalBlockCount(), blocks);
}

// A seed fill whitens the runs of the source as it reaches them, and paints them back at the end.
TEST(OutOfMemory, AFailedSeedFillLeavesBothImagesAsTheyWere) {
  using namespace Ostrem;
  const KitScope kit;
  const PixelGrid drawing = RandomGrid(200, 120, 5, 0.6), white(200, 120);
  const tag_OBJECT seed{.right = 199, .bottom = 119, .longestRunY = 60, .longestRunLength = 200};
  const std::pair<int, int> fills[] = {{kOpCopy, kOpNone}, {kOpCopy | kOpBridgeGaps, kOpWhiten}};
  for (const auto& [op, sourceOp] : fills) {
    const auto fill = [&](long failing) {
      const ScopedImage source = Picture(drawing), target = BlankPicture(200, 120);
      g_allocationsLeft = failing;
      const ZrmResult result =
          AreaOp(target.Handle(), 0, 0, op, source.Handle(), kAreaEdge, kAreaEdge, kAreaEdge,
                 kAreaEdge, kAreaObject, &seed, sourceOp);
      const bool disturbed = std::exchange(g_allocationsLeft, -1) < 0;
      return std::pair(disturbed, std::tuple(result, PixelGrid(source), PixelGrid(target)));
    };
    const auto undisturbed = fill(-1).second;
    ASSERT_GT(std::get<2>(undisturbed).CountBlack(), drawing.CountBlack() / 2);
    for (long failing = 0;; ++failing) {
      const auto [disturbed, outcome] = fill(failing);
      if (!disturbed) break;
      const auto& [result, source, target] = outcome;
      if (result == kOk) {
        ASSERT_EQ(outcome, undisturbed) << "allocation " << failing;
        continue;
      }
      ASSERT_EQ(result, kErrNoMemory);
      ASSERT_THAT(source, LooksLike(drawing)) << "allocation " << failing << " of op " << op;
      ASSERT_THAT(target, LooksLike(white)) << "allocation " << failing << " of op " << op;
    }
  }
}

// Reading by position gets more of a file as it goes, and a lack of memory for it is no sign of a
// damaged file: every format read that way reports it as such.
TEST(OutOfMemory, APageReadFromDiskGivesThePageOrTheCodeForNoMemory) {
  using namespace Ostrem;
  const KitScope kit;
  const TempFolder folder;
  // Noise, which run-length coding does not shrink, so that the page is read in several pieces.
  const PixelGrid drawing = RandomGrid(1200, 900, 3, 0.5);
  for (const int format : {kFormatDcx, kFormatTiffT6, kFormatTiff}) {
    const std::string path = folder.PathOf("page" + std::to_string(format));
    ASSERT_EQ(ImageToFile(Picture(drawing).Handle(), path.c_str(), format), kOk);
    for (long failing = 0;; ++failing) {
      g_allocationsLeft = failing;
      const ScopedImage page(ZRM_LoadImageFile(path.c_str(), 0));
      tag_IMAGE info{};
      const ZrmResult count = ZRM_GetFileImageInfo(path.c_str(), kCountPages, &info);
      const bool disturbed = std::exchange(g_allocationsLeft, -1) < 0;
      if (page) {
        ASSERT_THAT(page, LooksLike(drawing)) << format << ", allocation " << failing;
      } else {
        ASSERT_EQ(page.Handle(), kErrNoMemory) << format << ", allocation " << failing;
      }
      ASSERT_TRUE(count == 1 || count == kErrNoMemory) << format << ", allocation " << failing;
      if (!disturbed) break;
    }
  }
}

}  // namespace
}  // namespace Tavrenna::TavIp
