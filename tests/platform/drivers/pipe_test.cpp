/*
 * Opens drivers by name or by procedure, joins them into a pipe and checks the page, the message
 * log or the status that comes out. The helpers build on each other: ReceiveAs fetches a converter
 * and calls Receive, which opens a page target and calls RunInto, which assembles and runs the
 * pipe. Two driver procedures defined here, Recorder and AskedSource, act as target and source and
 * write into a struct of the test, whose address reaches them as the second parameter of the
 * initialise message. That struct has to outlive its driver, because the closing message is noted
 * in it as well.
 */
#include <array>
#include <climits>
#include <cstring>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include <tavip/platform/drivers/pipe.h>
#include <tavip/platform/system/dib.h>
#include <tavip/platform/system/global_memory.h>

#include "support/pages.h"

namespace TavIpTest {
namespace {

using namespace Tavrenna;
using testing::ElementsAre;
using Pipes = PageTest;

// The argument is handed on by Initialize, so a driver that needs a page or a struct gets its
// address here, before any tag is set or any pipe is run.
template <typename Name>
DriverWrapper Open(Name name, TavdParam argument = 0) {
  auto driver = std::make_unique<BaseZedaDriver>(Drivers::NativeDriver(name));
  driver->Initialize(argument);
  return DriverWrapper(std::move(driver));
}

DriverWrapper SourceOf(const TavImage& page) {
  return Open(kPageSourceDriver, ToParam(HandleOf(page)));
}

// Drivers are added in the order in which data flows: source, optional middle, target. A failure
// comes back as a status instead of an exception, so that tests can compare it.
TavStatus RunInto(DriverWrapper& source, DriverWrapper& target, Pipe* between = nullptr) {
  Pipe pipe(source);
  if (between) pipe.Add(*between);
  pipe.Add(target);
  return CatchStatus([&] { pipe.Run(); });
}

// The page exists before the target that fills it. A failed run is thrown, which is what lets
// callers expect a TavException from a bad source.
PagePtr Receive(DriverWrapper& source, Pipe* between = nullptr) {
  auto page = std::make_unique<TavImage>();
  DriverWrapper target = Open(kPageTargetDriver, ToParam(HandleOf(*page)));
  ThrowIfFailed(RunInto(source, target, between));
  return page;
}

PagePtr ReceiveAs(DriverWrapper& source, ColorFormat format) {
  // The converter is held in a local until Receive returns, since the pipe is only given a bare
  // pointer to it.
  const auto converter = AutoPipeBuilder::GetCompressionPipe(
      source, {TagInt(kTagSamplesPerPixel, format.SamplesPerPixel),
               TagInt(kTagPhotometric, static_cast<int>(format.Photometric)),
               TagInt(kTagBitsPerSample, format.BitsPerSample), TagInt(kTagCompression, 1)});
  return Receive(source, converter.get());
}

// The handle is only passed on as a tag; the caller keeps its block alive until this returns.
PagePtr ReceiveDib(GlobalHandle dib) {
  DriverWrapper source = Open(kDibSourceDriver);
  source.SetTag(TagIntPtr(DRVTAG_SOURCE_DIB, dib));
  return Receive(source);
}

// A target for bitonal pages only that notes what it is sent.
struct Recording {
  std::vector<int> messages;
  std::vector<std::uint8_t> bytes;
  // The answer to each data message, given after its bytes have been noted.
  TavStatus dataAnswer = kStatusOk;
};

// Serves as a complete driver: it answers page data itself and leaves the other messages to the
// default procedure.
std::int32_t Recorder(TavdContext* context, TavdMessage message, TavdParam p1, TavdParam p2) {
  if (message == DRVMSG_INITIALIZE) {
    // This comes before the sends below because every message that passes this block dereferences
    // driverObject.
    context->driverObject = FromParam<Recording>(p2);
    // The type goes in the high 16 bits and the tag in the low ones. With the numbers used in
    // AskedSource, long (4) and tag 258 give 4 << 16 | 258 = 262402.
    context->Send(DRVMSG_DECLARE_TAG, 1, kTagTypeLong << 16 | kTagBitsPerSample);
    // One bit becomes the only choice offered for this tag, which is why a grey page is refused
    // with kTavmErrUnsupported.
    context->Send(DRVMSG_SET_LONG_TAG, kTagBitsPerSample, 1);
  }
  Recording& recording = *static_cast<Recording*>(context->driverObject);
  // Tag messages have lower numbers than initialisation and are left out, so the log shows just
  // the course of the run.
  if (message >= DRVMSG_INITIALIZE) recording.messages.push_back(message);
  if (message != DRVMSG_PAGE_DATA) return TavdDefDriverProc(context, message, p1, p2);
  const auto* block = FromParam<std::uint8_t>(p2);
  recording.bytes.insert(recording.bytes.end(), block, block + p1);
  return PackDriverError(recording.dataAnswer, context->errorWord);
}

// Nine pixels make a bitonal row spill into a second byte, and black and white alone can be held
// by every format, so each pair must return the same picture.
TEST_F(Pipes, ConvertBetweenAllFormats) {
  const PagePicture picture{"#..#.##..", ".#..#...#"};
  for (const ColorFormat from : AllColorFormats()) {
    for (const ColorFormat to : AllColorFormats()) {
      SCOPED_TRACE(from.ToString() + " to " + to.ToString());
      const PagePtr page = MakePage(from, picture, 200);
      DriverWrapper source = SourceOf(*page);
      const PagePtr copy = ReceiveAs(source, to);
      EXPECT_EQ(copy->GetColorFormat(), to);
      EXPECT_EQ(PictureOf(*copy), picture);
      EXPECT_EQ(copy->GetYResolution(), Rational(200));
    }
  }
}

// A row takes 251 * 3 = 753 bytes, no multiple of four, and the page about 150 kB. Both
// coordinates stay below 256, and so does their XOR, so every channel value fits a byte. The
// resolution of 0 given here must arrive as 300.
TEST_F(Pipes, CarryAPageOfManyBlocksAndDefaultItsResolution) {
  const auto colorAt = [](int x, int y) { return Color::FromRgb(x, y, x ^ y); };
  const PagePtr page = MakePage(ColorFormat::Rgb, 251, 200, colorAt, 0);
  DriverWrapper source = SourceOf(*page);
  const PagePtr copy = ReceiveAs(source, ColorFormat::Bgr);
  EXPECT_TRUE(SamePixels(*copy, *page));
  EXPECT_EQ(copy->GetXResolution(), Rational(300));
}

// Samples and photometric are set on the source as for a one-sample page, but the bits are not;
// the colours must still come through.
TEST_F(Pipes, AFormatHalfSetOnTheSourceCostsNoColour) {
  const PagePtr page = MakePage(ColorFormat::Rgb, {"rgb"});
  DriverWrapper source = SourceOf(*page);
  source.SetTag(TagInt(kTagSamplesPerPixel, 1));
  source.SetTag(TagInt(kTagPhotometric, 1));
  EXPECT_THAT(PictureOf(*ReceiveAs(source, {1, 24, TavPhotometric::White1})), ElementsAre("rgb"));
}

TEST_F(Pipes, ALinkedChainThresholdsByItsTagsAndClosesAsOne) {
  const PagePtr page = MakePage(ColorFormat::Rgb, {"#+."});
  const TavImage result;
  TavdContext* source = nullptr;
  TavdContext* target = nullptr;
  ASSERT_EQ(TavdOpenDriver(0, "FROMTAVM", &source, 0), kStatusOk);
  // Only the source gets an owner. The target is handed over by the link message further down, and
  // closing the source then closes both. The page and the result are declared earlier, so they
  // outlive the chain.
  const TavdDriverPtr chain(source);
  ASSERT_EQ(TavdOpenDriver(0, "TAVMZEDA", &target, 0), kStatusOk);
  ASSERT_EQ(TavdAttachPage(source, 0, HandleOf(*page)), kStatusOk);
  ASSERT_EQ(TavdAttachPage(target, 0, HandleOf(result)), kStatusOk);
  ASSERT_EQ(source->Send(DRVMSG_LINK, 0, ToParam(target)), kStatusOk);
  // These tags go to the source alone, after linking. With brightness 60 the middle pixel falls on
  // the black side.
  for (const ITag& tag : {TagInt(kTagSamplesPerPixel, 1), TagInt(kTagBitsPerSample, 1),
                          TagInt(kTagPhotometric, 0), TagInt(DRVTAG_BRIGHTNESS, 60)}) {
    source->Send(DRVMSG_SET_LONG_TAG, tag.GetTagId(), tag.GetValue());
  }
  std::array<std::uint8_t, 8192> buffer;
  ASSERT_EQ(TavdRunPipe(source, buffer.data(), buffer.size()), kStatusOk);
  EXPECT_THAT(PictureOf(result), ElementsAre("##."));
}

TEST_F(Pipes, ATargetSeesTheMessagesInOrderAndWhitePadding) {
  const PagePtr page = MakePage(ColorFormat::BlackWhite1, {"#.#", "###"});
  Recording recording;
  {
    DriverWrapper source = SourceOf(*page);
    DriverWrapper target = Open(Recorder, ToParam(&recording));
    EXPECT_THAT(target.GetZedaDriver().GetChoice(kTagBitsPerSample)->Values, ElementsAre(1));
    EXPECT_EQ(RunInto(source, target), kStatusOk);
  }
  // The protocol's numbers: initialise, start of page, page header, data, end of zone, close.
  EXPECT_THAT(recording.messages, ElementsAre(1312, 1315, 1536, 1538, 1331, 1328));
  // A set bit is white here, and unused bits are white too: "#.#" is 010 followed by 11111, or
  // 0x5F, and "###" is 000 followed by 11111, or 0x1F.
  EXPECT_THAT(recording.bytes, ElementsAre(0x5F, 0x1F));
}

// A source of one bitonal row that notes what it is asked. Its messages are numbered as the
// driver protocol numbers them, so that a message the library numbered otherwise would go amiss.
struct Questions {
  // When empty, the two resolution tags are declared but never given a value.
  std::optional<TavdRational> resolution = TavdRational{200, 1};
  std::vector<int> messages;                // those from initialisation on
  std::set<std::pair<int, int>> tagsAsked;  // message and tag
};

std::int32_t AskedSource(TavdContext* context, TavdMessage message, TavdParam p1, TavdParam p2) {
  enum : int { kDeclare = 768, kGetLong = 784, kGetRational = 785, kSetLong = 801 };
  enum : int { kSetRational = 802, kInitialize = 1312, kPageData = 1538, kRole = 1540 };
  enum : int { kLong = 4, kRational = 5, kEndOfData = -4522 };
  if (message == kInitialize) {
    context->driverObject = FromParam<Questions>(p2);
    // These are TIFF tag numbers: one sample, one bit, no compression, white as zero, 8 pixels
    // wide and 1 high.
    for (const auto& [tag, value] :
         {std::pair{277, 1}, {258, 1}, {259, 1}, {262, 0}, {256, 8}, {257, 1}}) {
      context->Send(kDeclare, 1, kLong << 16 | tag);
      context->Send(kSetLong, tag, value);
    }
    const auto& resolution = static_cast<Questions*>(context->driverObject)->resolution;
    for (const int tag : {282, 283}) {
      context->Send(kDeclare, 1, kRational << 16 | tag);
      // The tag is set from a pointer to the rational, which lies in the test's struct and so
      // stays valid after this loop.
      if (resolution) context->Send(kSetRational, tag, ToParam(&*resolution));
    }
  }
  Questions& questions = *static_cast<Questions*>(context->driverObject);
  if (message >= kInitialize) questions.messages.push_back(message);
  // Questions about tags are noted apart from the messages, as a set, so how often or in which
  // order a tag is asked does not matter. The default procedure below still answers them.
  if (message == kGetLong || message == kGetRational) questions.tagsAsked.insert({message, p1});
  if (message == kRole) {
    *FromParam<std::int32_t>(p2) = 2;
    return 0;
  }
  if (message == kPageData) {
    *FromParam<std::uint8_t>(p2) = 0x5A;
    // The row is written into the caller's buffer and pushed on to the sink as one byte. A
    // negative status from the sink wins; otherwise end of data is reported, so that the row is
    // not asked for again.
    const TavStatus status = context->sink(context->sinkHandle, kPageData, 1, p2);
    return PackDriverError(status < 0 ? status : kEndOfData, context->errorWord);
  }
  return TavdDefDriverProc(context, message, p1, p2);
}

TEST_F(Pipes, ASourceIsAskedTheMessagesOfTheProtocol) {
  Questions questions;
  {
    DriverWrapper source = Open(AskedSource, ToParam(&questions));
    const PagePtr page = Receive(source);
    // 0x5A is 01011010, and with white as zero each 1 is a black pixel.
    EXPECT_THAT(PictureOf(*page), ElementsAre(".#.##.#."));
  }
  // Initialise, the source's role, start of page, data, end of zone, close.
  EXPECT_THAT(questions.messages, ElementsAre(1312, 1540, 1315, 1538, 1331, 1328));
  for (const int tag : {256, 257, 258, 259, 262, 277}) {
    EXPECT_TRUE(questions.tagsAsked.contains({784, tag})) << tag;
  }
  for (const int tag : {282, 283}) EXPECT_TRUE(questions.tagsAsked.contains({785, tag})) << tag;
}

// A valid resolution is packed with its denominator in the high half: 601/3 becomes 3 << 16 | 601
// = 197209. A zero or negative part on either side, or no value at all, gives 0.
TEST_F(Pipes, AResolutionThatIsNoFractionOfDotsPerInchIsStoredAsNone) {
  const struct {
    std::optional<TavdRational> resolution;
    std::int32_t stored;
  } cases[] = {
      {TavdRational{200, 1}, 1 << 16 | 200},
      {TavdRational{601, 3}, 3 << 16 | 601},
      {TavdRational{200, 0}, 0},
      {TavdRational{0, 1}, 0},
      {TavdRational{-200, 1}, 0},
      {TavdRational{200, -1}, 0},
      {std::nullopt, 0},
  };
  for (const auto& [resolution, stored] : cases) {
    Questions questions{.resolution = resolution};
    DriverWrapper source = Open(AskedSource, ToParam(&questions));
    const PagePtr page = Receive(source);
    for (const int tag : {kTagXResolution, kTagYResolution}) {
      // Starts at -1, which no case expects, so a value that was never written cannot pass.
      std::int32_t value = -1;
      ASSERT_EQ(TavmGetTag(HandleOf(*page), tag, &value), kStatusOk);
      EXPECT_EQ(value, stored) << (resolution ? resolution->numerator : -1) << "/"
                               << (resolution ? resolution->denominator : -1);
    }
  }
}

// A brightness beyond the ends of its range acts as the end that it passes, whichever way the page
// is made bitonal.
TEST_F(Pipes, ABrightnessOutsideItsRangeIsTheNearestEnd) {
  // The upper four rows are a plain ramp and the lower four a scattered one. As 7 is odd, every
  // row still holds each of the 256 levels once.
  const PagePtr page = MakePage(ColorFormat::Gray8White1, 256, 8, [](int x, int y) {
    return Grey(y < 4 ? x : (x * 7 + y * 13) % 256);
  });
  const auto bitonal = [&](int type, bool dither, int brightness) {
    // A fresh source for each call keeps tags of an earlier setting from carrying over.
    DriverWrapper source = SourceOf(*page);
    for (const ITag& tag : {TagInt(kTagSamplesPerPixel, 1), TagInt(kTagBitsPerSample, 1),
                            TagInt(kTagPhotometric, 0), TagInt(DRVTAG_THRESHOLD_TYPE, type),
                            TagInt(DRVTAG_DITHER, dither), TagInt(DRVTAG_BRIGHTNESS, brightness)}) {
      source.SetTag(tag);
    }
    return PictureOf(*Receive(source));
  };
  for (const auto& [type, dither] : {std::pair{0, false}, {1, false}, {0, true}}) {
    SCOPED_TRACE(testing::Message() << "type " << type << (dither ? ", dithered" : ""));
    const PagePicture darkest = bitonal(type, dither, 0);
    const PagePicture lightest = bitonal(type, dither, 255);
    // Without this, a driver that ignored brightness altogether would pass the comparisons below.
    EXPECT_NE(darkest, lightest);
    // The extreme integers would show up any arithmetic done on the brightness before it is
    // limited.
    for (const int below : {-1, -300, INT_MIN}) EXPECT_EQ(bitonal(type, dither, below), darkest);
    for (const int above : {256, 1000, INT_MAX}) EXPECT_EQ(bitonal(type, dither, above), lightest);
  }
}

TEST_F(Pipes, ATargetsFailureOrAFormatItDoesNotOfferEndsTheRun) {
  const auto run = [](ColorFormat format, TavStatus dataAnswer) {
    const PagePtr page = MakePage(format, {"#"});
    Recording recording{.dataAnswer = dataAnswer};
    DriverWrapper source = SourceOf(*page);
    DriverWrapper target = Open(Recorder, ToParam(&recording));
    const TavStatus status = RunInto(source, target);
    EXPECT_THAT(recording.messages, testing::Not(testing::Contains(DRVMSG_END_ZONE)));
    return status;
  };
  // An error from the target is returned as it is, but an end of data reported by the target means
  // that it stopped before the page was complete.
  EXPECT_EQ(run(ColorFormat::BlackWhite0, ERR_KIT_FAILURE), ERR_KIT_FAILURE);
  EXPECT_EQ(run(ColorFormat::BlackWhite0, ERR_END_OF_DATA), kTavmErrShortPage);
  EXPECT_EQ(run(ColorFormat::Gray8White1, kStatusOk), kTavmErrUnsupported);
}

TEST_F(Pipes, PagesSurviveATripThroughADib) {
  // Runs at the end of the zone with the address of the local handle as its argument, and has the
  // driver write the DIB's handle there.
  const TavdEndZoneCallback takeDib = [](TavdContext* context, TavdParam handle) {
    context->Send(DRVMSG_GET_LONG_TAG, DRVTAG_RESULT_DIB, handle);
  };
  const std::size_t blocksBefore = GlobalBlockCount();
  for (const ColorFormat format : AllColorFormats()) {
    SCOPED_TRACE(format.ToString());
    const PagePtr page = MakePage(format, {"#.r+g", "..b##"}, 96);
    GlobalHandle handle = 0;
    DriverWrapper source = SourceOf(*page);
    DriverWrapper target = Open(kDibTargetDriver);
    target.SetTag(TagIntPtr(DRVTAG_END_ZONE_CALLBACK, reinterpret_cast<TavdParam>(takeDib)));
    target.SetTag(TagIntPtr(DRVTAG_END_ZONE_ARG, ToParam(&handle)));
    ASSERT_EQ(RunInto(source, target), kStatusOk);

    // Takes the block over, so it is freed at the end of each round; the block count after the
    // loop depends on it.
    const GlobalBlock dib(handle);
    // 96 dots per inch are 96 / 0.0254 = 3779.5 per metre, rounded to 3780. Reading that back
    // gives 96.01, which must become 96 again.
    EXPECT_EQ(ReadDibHeader(LockedGlobal(handle).Bytes())->biXPelsPerMeter, 3780);
    const PagePtr copy = ReceiveDib(handle);
    EXPECT_TRUE(SamePixels(*copy, *page));
    EXPECT_EQ(copy->GetXResolution(), Rational(96));
  }
  EXPECT_EQ(GlobalBlockCount(), blocksBefore);
}

TEST_F(Pipes, ADibIsReadByItsHeaderButNeverBeyondItsBlock) {
  const auto receive = [](const BITMAPINFOHEADER& header) {
    std::vector<std::uint8_t> bytes(sizeof header);
    std::memcpy(bytes.data(), &header, sizeof header);
    // Eight bytes of pixels follow the header: two rows of four, blue and then red in BGR order. A
    // positive height stores the bottom row first, so red is on top; a negative one stores the top
    // row first.
    bytes.insert(bytes.end(), {255, 0, 0, 0, 0, 0, 255, 0});
    return PictureOf(*ReceiveDib(GlobalBlock::CopyOf(bytes).Handle()));
  };
  EXPECT_THAT(receive({.biWidth = 1, .biHeight = 2, .biBitCount = 24}), ElementsAre("r", "b"));
  EXPECT_THAT(receive({.biWidth = 1, .biHeight = -2, .biBitCount = 32}), ElementsAre("b", "r"));
  // In turn: three rows need 12 bytes where 8 exist; the height has no positive counterpart in 32
  // bits; a full palette needs 1024 bytes; the palette size overflows 32 bits; and the depth is
  // refused although its row would fit.
  for (const BITMAPINFOHEADER& header : std::vector<BITMAPINFOHEADER>{
           {.biWidth = 1, .biHeight = 3, .biBitCount = 24},
           {.biWidth = 1, .biHeight = INT32_MIN, .biBitCount = 24},
           {.biWidth = 1, .biHeight = 1, .biBitCount = 8},
           {.biWidth = 1, .biHeight = 1, .biBitCount = 1, .biClrUsed = 0xFFFF'FFFF},
           {.biWidth = 1, .biHeight = 1, .biBitCount = 16}}) {
    EXPECT_THROW(receive(header), TavException);
  }
  EXPECT_THROW(ReceiveDib(0), TavException);
}

}  // namespace
}  // namespace TavIpTest
