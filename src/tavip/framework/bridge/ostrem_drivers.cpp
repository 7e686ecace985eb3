// A pipe's rows end on a byte and the kit's on an even byte, so a page whose rows have an odd
// length gains a pad byte a row on its way in and loses it on its way out. In the kit 1 is white,
// so the bytes of a page in which 0 is white are inverted both ways.
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include <tavip/framework/bridge/base_driver.h>
#include <tavip/framework/bridge/ostrem_drivers.h>
#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/platform/drivers/buffers.h>
#include <tavip/platform/runtime/rounding.h>

namespace TavIpLib {
namespace {

using namespace Tavrenna;
using namespace TavDriver;

constexpr std::uint8_t kWhiteByte = 0xFF;

enum class Need { kOptional = 0, kRequired = 1 };

// The type takes the upper 16 bits and the tag the lower 16, so type 2 with tag 256 travels as
// 0x20100. A tag above 65535 would spill into the type.
void Declare(const TavdContext& context, Need need, int type, int tag) {
  Check(context.Send(DRVMSG_DECLARE_TAG, static_cast<int>(need), type << 16 | tag));
}

void SetLong(const TavdContext& context, int tag, std::int32_t value) {
  Check(context.Send(DRVMSG_SET_LONG_TAG, tag, value));
}

void SetDpi(const TavdContext& context, int tag, int dpi) {
  const TavdRational resolution{dpi, 1};
  Check(context.Send(DRVMSG_SET_RATIONAL_TAG, tag, ToParam(&resolution)));
}

template <typename Value>
Value GetTag(const TavdContext& context, TavdMessage message, int tag) {
  Value value{};
  Check(context.Send(message, tag, ToParam(&value)));
  return value;
}

std::int32_t GetLong(const TavdContext& context, int tag) {
  return GetTag<std::int32_t>(context, DRVMSG_GET_LONG_TAG, tag);
}

TavdParam GetPointer(const TavdContext& context, int tag) {
  return GetTag<TavdParam>(context, DRVMSG_GET_POINTER_TAG, tag);
}

std::uint16_t GetDpi(const TavdContext& context, int tag) {
  const auto resolution = GetTag<TavdRational>(context, DRVMSG_GET_RATIONAL_TAG, tag);
  if (resolution.denominator == 0) Check(ERR_BAD_ARGUMENT);
  return Saturate<std::uint16_t>(std::int64_t{resolution.numerator} / resolution.denominator);
}

std::int16_t GetSide(const TavdContext& context, int tag, TavStatus tooLarge) {
  const std::int32_t side = GetLong(context, tag);
  // A negative side gets the same status as one that is too large, and 0 passes. The range check
  // is what makes the narrowing on return lossless.
  if (side < 0 || side > Ostrem::kMaxImageSize) Check(tooLarge);
  return side;
}

// Both tags start as null, which Close and HandOver take to mean that there is nothing to call.
void DeclareCallback(const TavdContext& context, int callbackTag, int argumentTag) {
  for (const int tag : {callbackTag, argumentTag}) {
    Declare(context, Need::kOptional, kTagTypePointer, tag);
    Check(context.Send(DRVMSG_SET_POINTER_TAG, tag, 0));
  }
}

void SendToSink(const TavdContext& context, std::span<std::uint8_t> bytes) {
  if (!context.sinkHandle) return;
  Check(context.sink(context.sinkHandle, DRVMSG_PAGE_DATA, bytes.size(), ToParam(bytes.data())));
}

void InvertIfWhiteIsZero(const TavdContext& context, std::span<std::uint8_t> bytes) {
  if (GetLong(context, kTagPhotometric) != kPhotometricWhiteIsZero) return;
  TavdInvertBytes(bytes.data(), bytes.data(), bytes.size());
}

// What the source and the target share.
template <typename Driver>
class OstremDriver : public BaseDriver<Driver> {
 protected:
  void RegisterHandlers() override {
    this->On(DRVMSG_INITIALIZE, &OstremDriver::Initialize);
    this->On(DRVMSG_GET_LONG_TAG, &OstremDriver::GetImageTag);
    this->On(DRVMSG_SET_LONG_TAG, &OstremDriver::SetImageTag);
    this->On(DRVMSG_CLOSE, &OstremDriver::Close);
  }

  Outcome Initialize(const Call& call) {
    for (const int tag : {kTagSamplesPerPixel, kTagBitsPerSample, kTagImageWidth, kTagImageLength,
                          kTagCompression, kTagPhotometric}) {
      Declare(call.context, Need::kRequired, kTagTypeLong, tag);
    }
    for (const int tag : {kTagXResolution, kTagYResolution}) {
      Declare(call.context, Need::kRequired, kTagTypeRational, tag);
    }
    SetBitonalFormat(call.context);
    // This is the opposite of the kit's polarity, so blocks are inverted unless the tag is
    // changed.
    SetLong(call.context, kTagPhotometric, kPhotometricWhiteIsZero);
    DeclareCallback(call.context, DRVTAG_CLOSE_CALLBACK, DRVTAG_CLOSE_ARG);
    m_image = static_cast<int>(call.p2);
    return Outcome::kHandled;
  }

  static void SetBitonalFormat(const TavdContext& context) {
    SetLong(context, kTagSamplesPerPixel, 1);
    SetLong(context, kTagBitsPerSample, 1);
    SetLong(context, kTagCompression, kCompressionNone);
  }

  // The buffer of a data message.
  std::span<std::uint8_t> BlockOf(const Call& call) const {
    const std::span block(FromParam<std::uint8_t>(call.p2), static_cast<std::uint16_t>(call.p1));
    if (block.empty() || !block.data()) Check(ERR_BAD_ARGUMENT);
    if (m_position == 0 && GetLong(call.context, kTagCompression) != kCompressionNone) {
      Check(ERR_BAD_ARGUMENT);
    }
    return block;
  }

  // A width of 1700 pixels gives 213 page bytes and 214 kit bytes, so each row has a pad byte. At
  // 1728 both are 216 and blocks keep their length.
  void SetWidth(int width) {
    m_pageRowBytes = kBitonalPage.RowBytes(width);
    m_kitRowBytes = Ostrem::StrideFor(width);
  }

  bool RowsArePadded() const { return m_kitRowBytes != m_pageRowBytes; }
  // The bytes that are left of the page's row at this offset of the kit image.
  std::size_t RestOfRow(std::size_t offset) const {
    // With rows of 213 and 214 bytes, offset 224 is 10 bytes into the second row and leaves 203.
    // Offset 213 is the pad byte itself and leaves 0.
    return m_pageRowBytes - offset % m_kitRowBytes;
  }

  int m_image = 0;
  std::size_t m_position = 0;  // In the kit's bytes.
  std::size_t m_pageRowBytes = 0;
  std::size_t m_kitRowBytes = 0;

 private:
  Outcome GetImageTag(const Call& call) {
    if (call.p1 != DRVTAG_OSTREM_IMAGE) return Outcome::kPassOn;
    if (!call.p2) Check(ERR_BAD_ARGUMENT);
    *FromParam<std::int32_t>(call.p2) = m_image;
    return Outcome::kHandled;
  }

  Outcome SetImageTag(const Call& call) {
    if (call.p1 != DRVTAG_OSTREM_IMAGE) return Outcome::kPassOn;
    m_image = static_cast<int>(call.p2);
    return Outcome::kHandled;
  }

  Outcome Close(const Call& call) {
    if (const TavdParam callback = GetPointer(call.context, DRVTAG_CLOSE_CALLBACK)) {
      reinterpret_cast<TavdCloseCallback>(callback)(GetPointer(call.context, DRVTAG_CLOSE_ARG));
    }
    return Outcome::kPassOn;
  }
};

class ToOstremDriver final : public OstremDriver<ToOstremDriver> {
 public:
  ~ToOstremDriver() override { DropUnfinishedImage(); }

 private:
  void RegisterHandlers() override {
    OstremDriver::RegisterHandlers();
    On(DRVMSG_INITIALIZE, &ToOstremDriver::InitializeTarget);
    On(DRVMSG_START_PAGE, &ToOstremDriver::StartPage);
    On(DRVMSG_PAGE_HEADER, &ToOstremDriver::CreateImage);
    On(DRVMSG_PAGE_DATA, &ToOstremDriver::WriteBlock);
    On(DRVMSG_END_ZONE, &ToOstremDriver::HandOver);
  }

  Outcome InitializeTarget(const Call& call) {
    Initialize(call);
    DeclareCallback(call.context, DRVTAG_END_ZONE_CALLBACK, DRVTAG_END_ZONE_ARG);
    return Outcome::kHandled;
  }

  Outcome StartPage(const Call&) {
    // CreateImage leaves the offset alone, so this message has to precede a page's first block.
    m_position = 0;
    return Outcome::kPassOn;
  }

  Outcome CreateImage(const Call& call) {
    // The sides and resolutions are read and checked before the old image is dropped, so a bad
    // header leaves the driver as it was.
    const std::int16_t width = GetSide(call.context, kTagImageWidth, ERR_WIDTH_TOO_LARGE);
    const std::int16_t length = GetSide(call.context, kTagImageLength, ERR_LENGTH_TOO_LARGE);
    const std::uint16_t xDpi = GetDpi(call.context, kTagXResolution);
    const std::uint16_t yDpi = GetDpi(call.context, kTagYResolution);
    DropUnfinishedImage();
    // Blocks go to m_image, which the image tag can change. m_unfinishedImage records that the
    // driver still has to delete what it created here.
    m_unfinishedImage = m_image = OstremLib::Instance().CreateNewImage(width, length, xDpi, yDpi);
    SetWidth(width);
    return Outcome::kPassOn;
  }

  Outcome WriteBlock(const Call& call) {
    const std::span<std::uint8_t> block = BlockOf(call);
    // The sink gets a copy, because it may change the bytes.
    if (call.context.sinkHandle) {
      // Copied before the inversion, so that the sink sees the page's own polarity. Padded fills
      // the same vector again afterwards.
      m_scratch.assign(block.begin(), block.end());
      SendToSink(call.context, m_scratch);
    }
    // This changes the sender's buffer in place. It must precede the padding, because the pad byte
    // is already white in the kit's terms and would turn black.
    InvertIfWhiteIsZero(call.context, block);

    const std::span<std::uint8_t> kitBytes = RowsArePadded() ? Padded(block) : block;
    OstremLib::Instance().SetImageBytes(m_image, m_position, kitBytes);
    m_position += kitBytes.size();
    return Outcome::kHandled;
  }

  // With 213-byte rows, a first block of 300 bytes becomes 213, a pad byte and 87, which makes
  // 301. The next block starts at offset 301, where 126 bytes complete the second row. The result
  // is a view of m_scratch and lasts only until that changes.
  std::span<std::uint8_t> Padded(std::span<const std::uint8_t> block) {
    m_scratch.clear();
    while (!block.empty()) {
      const std::size_t rest = RestOfRow(m_position + m_scratch.size());
      const std::size_t piece = std::min(rest, block.size());
      m_scratch.insert(m_scratch.end(), block.begin(), block.begin() + piece);
      // The pad follows as soon as its row is full, even at the end of a block. So no block starts
      // on a pad byte, the rest is never 0 and the loop always advances.
      if (piece == rest) m_scratch.push_back(kWhiteByte);
      block = block.subspan(piece);
    }
    return m_scratch;
  }

  Outcome HandOver(const Call& call) {
    if (const TavdParam callback = GetPointer(call.context, DRVTAG_END_ZONE_CALLBACK)) {
      reinterpret_cast<TavdEndZoneCallback>(callback)(
          &call.context, GetPointer(call.context, DRVTAG_END_ZONE_ARG));
    }
    // The driver gives the image up only after the callback has returned, and also when none is
    // set. From here on neither the destructor nor the next header deletes it.
    m_unfinishedImage = 0;
    return Outcome::kPassOn;
  }

  // Calls the kit directly and ignores the result, because OstremLib would throw on a failure and
  // the destructor comes through here. The handle is cleared before the deletion, so a second call
  // does nothing.
  void DropUnfinishedImage() {
    const TavCommon::ScopedCriticalSection lock(KitLock());
    if (m_unfinishedImage) Ostrem::DeleteImage(std::exchange(m_unfinishedImage, 0));
  }

  int m_unfinishedImage = 0;
  std::vector<std::uint8_t> m_scratch;
};

class FromOstremDriver final : public OstremDriver<FromOstremDriver> {
  void RegisterHandlers() override {
    OstremDriver::RegisterHandlers();
    On(DRVMSG_1540, &FromOstremDriver::AnswerRole);
    On(DRVMSG_START_PAGE, &FromOstremDriver::DescribePage);
    On(DRVMSG_PAGE_DATA, &FromOstremDriver::DeliverBlock);
  }

  Outcome AnswerRole(const Call& call) {
    if (call.p2) *FromParam<std::int32_t>(call.p2) = kDriverRoleSource;
    return Outcome::kHandled;
  }

  Outcome DescribePage(const Call& call) {
    // The image is looked up for each page, so a handle set through its tag before this message is
    // the one described. The photometric tag is left alone, and the polarity chosen there stands.
    const Ostrem::tag_IMAGE info = OstremLib::Instance().GetImageInfo(m_image);
    SetBitonalFormat(call.context);
    SetLong(call.context, kTagImageWidth, info.width);
    SetLong(call.context, kTagImageLength, info.height);
    SetDpi(call.context, kTagXResolution, info.horizontalDpi);
    SetDpi(call.context, kTagYResolution, info.verticalDpi);

    SetWidth(info.width);
    m_position = 0;
    m_total = m_kitRowBytes * info.height;
    if (m_kitRowBytes != info.bytesPerRow) Check(ERR_KIT_FAILURE);
    return Outcome::kHandled;
  }

  Outcome DeliverBlock(const Call& call) {
    std::span<std::uint8_t> block = BlockOf(call);
    if (m_position == m_total) Check(ERR_END_OF_DATA);
    // The last block is cut to what is left. An image of 2200 rows of 214 bytes has 470800, so
    // with blocks of 65535 the eighth gets 12055.
    block = block.first(std::min(block.size(), m_total - m_position));
    OstremLib::Instance().GetImageBytes(m_image, m_position, block);

    // This needs the block's starting offset and so must run before m_position moves. The position
    // then advances by the whole block, because the pads were read too.
    const std::span<std::uint8_t> kept = RowsArePadded() ? WithoutPadding(block) : block;
    m_position += block.size();
    InvertIfWhiteIsZero(call.context, kept);
    if (!kept.empty()) SendToSink(call.context, kept);
    // The final block has already reached the sink when this status is reported, so its data
    // counts.
    if (m_position == m_total) Check(ERR_END_OF_DATA);
    return Outcome::kPassOn;
  }

  // Closes the gaps in place, with overlapping moves. Of 300 bytes from offset 0 it keeps 213,
  // skips one and keeps 86, which makes 299.
  std::span<std::uint8_t> WithoutPadding(std::span<std::uint8_t> block) const {
    std::size_t kept = 0;
    for (std::size_t read = 0; read < block.size();) {
      const std::size_t piece = std::min(RestOfRow(m_position + read), block.size() - read);
      std::memmove(&block[kept], &block[read], piece);
      kept += piece;
      // The extra 1 steps over the pad byte. If the block ends before the pad, it only takes the
      // index past the end. A next block that starts on the pad then gets a piece of 0 and skips
      // it here.
      read += piece + 1;
    }
    return block.first(kept);
  }

  std::size_t m_total = 0;
};

}  // namespace
}  // namespace TavIpLib

namespace Tavrenna::TavIp {

std::int32_t ToOstremDriver(TavdContext* context, TavdMessage message, TavdParam p1, TavdParam p2) {
  // The qualifier picks the class; the bare name would mean this function.
  return TavIpLib::ToOstremDriver::Procedure(context, message, p1, p2);
}

std::int32_t FromOstremDriver(TavdContext* context, TavdMessage message, TavdParam p1,
                              TavdParam p2) {
  return TavIpLib::FromOstremDriver::Procedure(context, message, p1, p2);
}

}  // namespace Tavrenna::TavIp
