// The driver framework: pages move through a chain of drivers as tags followed by blocks of bytes.
//
// A driver is one procedure that answers messages and leaves the rest to TavdDefDriverProc, which
// keeps its tags. It gets DRVMSG_INITIALIZE first and DRVMSG_CLOSE last, even if the first failed.
// A run goes as follows, and stops at the first failure without DRVMSG_END_ZONE:
//
//  1. The source is asked DRVMSG_1540 and gets DRVMSG_START_PAGE, on which it sets its page tags.
//  2. Each later driver is given the page tags of the one before it, then DRVMSG_START_PAGE and
//     DRVMSG_PAGE_HEADER.
//  3. The source gets DRVMSG_PAGE_DATA with an empty buffer until it answers ERR_END_OF_DATA. It
//     fills the buffer and hands it to its sink itself, as does every driver that has a sink.
//     Receivers may change the bytes. Blocks need not end with a row.
//  4. Every driver, the source first, gets DRVMSG_END_ZONE.
//
// The value that a driver gives to a required long tag while it initialises is the one choice it
// offers for that tag. A page whose samples, bits or compression are not on offer is refused.
// A chain serves one thread at a time. No function here throws, and no driver procedure may.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <tavip/platform/page/page.h>

namespace Tavrenna {

using TavdMessage = std::uint16_t;
using TavdParam = std::intptr_t;  // A number or a pointer.

inline constexpr TavdMessage DRVMSG_LINK = 272;  // p2 the TavdContext* that becomes the sink
inline constexpr TavdMessage DRVMSG_545 = 545;
inline constexpr TavdMessage DRVMSG_DECLARE_TAG = 768;      // p1 1 if required; p2 type << 16 | tag
inline constexpr TavdMessage DRVMSG_GET_POINTER_TAG = 777;  // p1 tag; p2 TavdParam*
inline constexpr TavdMessage DRVMSG_GET_LONG_TAG = 784;     // p1 tag; p2 std::int32_t*
inline constexpr TavdMessage DRVMSG_GET_RATIONAL_TAG = 785;  // p1 tag; p2 TavdRational*
inline constexpr TavdMessage DRVMSG_SET_LONG_TAG = 801;      // p1 tag; p2 the value
inline constexpr TavdMessage DRVMSG_SET_RATIONAL_TAG = 802;  // p1 tag; p2 const TavdRational*
inline constexpr TavdMessage DRVMSG_SET_POINTER_TAG = 804;   // p1 tag; p2 the value
inline constexpr TavdMessage DRVMSG_1177 = 1177;
inline constexpr TavdMessage DRVMSG_1280 = 1280;
inline constexpr TavdMessage DRVMSG_1281 = 1281;
inline constexpr TavdMessage DRVMSG_1282 = 1282;
inline constexpr TavdMessage DRVMSG_INITIALIZE = 1312;  // p2 what the driver works on, or 0
inline constexpr TavdMessage DRVMSG_1313 = 1313;
inline constexpr TavdMessage DRVMSG_1314 = 1314;
inline constexpr TavdMessage DRVMSG_START_PAGE = 1315;
inline constexpr TavdMessage DRVMSG_CLOSE = 1328;
inline constexpr TavdMessage DRVMSG_END_ZONE = 1331;
inline constexpr TavdMessage DRVMSG_PAGE_HEADER = 1536;
inline constexpr TavdMessage DRVMSG_PAGE_DATA = 1538;  // p1 byte count, below 65536; p2 the buffer
inline constexpr TavdMessage DRVMSG_1540 = 1540;       // p2 std::int32_t* for the driver's role

// A source's answer to DRVMSG_1540.
inline constexpr std::int32_t kDriverRoleSource = 2;

// Types in DRVMSG_DECLARE_TAG. A declared tag reads as zero until it is set; one that was neither
// declared nor set gives kTavmErrUnknownTag.
inline constexpr int kTagTypeLong = 4;
inline constexpr int kTagTypeRational = 5;
inline constexpr int kTagTypePointer = 6;

// Drivers carry the page tags of page.h, the resolutions as rationals, and these.
inline constexpr int DRVTAG_COLOR_MAP = 320;           // pointer: const TavmColorMap*, or 0
inline constexpr int DRVTAG_DITHER = 1280;             // long, "FROMTAVM": see BinarizeSettings
inline constexpr int DRVTAG_CONTRAST = 1281;           // likewise
inline constexpr int DRVTAG_BRIGHTNESS = 1282;         // likewise
inline constexpr int DRVTAG_THRESHOLD_TYPE = 12800;    // likewise
inline constexpr int DRVTAG_THRESHOLD_MODE = 12801;    // likewise
inline constexpr int DRVTAG_OSTREM_IMAGE = 1792;       // long: a kit image handle
inline constexpr int DRVTAG_CLIPBOARD_OWNER = 1793;    // pointer, "RAS2CLIP": 0; no effect
inline constexpr int DRVTAG_RESULT_DIB = 1794;         // see kDibTargetDriver
inline constexpr int DRVTAG_SOURCE_DIB = 1796;         // see kDibSourceDriver
inline constexpr int DRVTAG_FREE_PAGE = 1894;          // long, "FROMTAVM": 0; pages are only lent
inline constexpr int DRVTAG_END_ZONE_ARG = 1895;       // pointer
inline constexpr int DRVTAG_END_ZONE_CALLBACK = 1896;  // pointer: TavdEndZoneCallback
inline constexpr int DRVTAG_CLOSE_ARG = 1897;          // pointer
inline constexpr int DRVTAG_CLOSE_CALLBACK = 1898;     // pointer: TavdCloseCallback

// Delivers the page it was initialised with, converted to the samples, bits and photometric that
// its tags have been set to. A missing resolution is delivered as kDefaultDpi.
inline constexpr std::string_view kPageSourceDriver = "FROMTAVM";
// Replaces the contents of the page it was initialised with, once the new page is complete.
inline constexpr std::string_view kPageTargetDriver = "TAVMZEDA";
// Delivers the packed DIB whose global-memory handle is in the pointer tag DRVTAG_SOURCE_DIB.
inline constexpr std::string_view kDibSourceDriver = "CLIP2RAS";
// Makes a packed DIB and then calls the end-of-zone callback. Whoever first reads
// the long tag DRVTAG_RESULT_DIB owns the DIB; otherwise it is freed with the driver.
inline constexpr std::string_view kDibTargetDriver = "RAS2CLIP";

struct TavdRational {
  std::int32_t numerator = 0;
  std::int32_t denominator = 0;
};

struct TavdContext;

// Answers 0 or more, a failure status, or such a status packed by PackDriverError.
using TavdDriverProc = std::int32_t (*)(TavdContext* context, TavdMessage message, TavdParam p1,
                                        TavdParam p2);
// Answers a plain status, never a packed one.
using TavdSendProc = TavStatus (*)(TavdContext* handle, TavdMessage message, TavdParam p1,
                                   TavdParam p2);
using TavdEndZoneCallback = void (*)(TavdContext* context, TavdParam argument);
using TavdCloseCallback = void (*)(TavdParam argument);

// What a driver sees of its place in a chain. Only the framework creates these.
struct TavdContext {
  TavdSendProc send = nullptr;  // send(chain, ...) reaches this driver's own procedure.
  TavdContext* chain = nullptr;
  void* driverObject = nullptr;       // The driver's slot for its own state.
  std::uint16_t errorWord = 0;        // The low half of a packed error.
  TavdSendProc sink = nullptr;        // sink(sinkHandle, ...) reaches the next driver.
  TavdContext* sinkHandle = nullptr;  // Null at the end of the chain.
  TavdContext* linked = nullptr;      // The context that holds the driver object: this one.

  TavStatus Send(TavdMessage message, TavdParam p1 = 0, TavdParam p2 = 0) const {
    return send(chain, message, p1, p2);
  }
};

template <typename T>
TavdParam ToParam(T* pointer) {
  return reinterpret_cast<TavdParam>(pointer);
}
template <typename T>
T* FromParam(TavdParam param) {
  return reinterpret_cast<T*>(param);
}

constexpr std::int32_t PackDriverError(TavStatus status, std::uint16_t errorWord) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(status) << 16 | errorWord);
}

// Handles the tag messages and DRVMSG_LINK, and answers 0 to all others.
std::int32_t TavdDefDriverProc(TavdContext* context, TavdMessage message, TavdParam p1,
                               TavdParam p2);

// Opens one of the named drivers or a driver procedure. The caller closes it. Both reserved
// arguments are 0.
TavStatus TavdOpenDriver(int reserved1, std::string_view name, TavdContext** context,
                         int reserved2);
TavStatus TavdOpenDriver(TavdDriverProc procedure, TavdContext** context);

// Sends DRVMSG_INITIALIZE, which a driver takes once. The page is only lent.
TavStatus TavdInitializeDriver(TavdContext* context, TavdParam argument);
TavStatus TavdAttachPage(TavdContext* context, int reserved, const TavmPageStruct* page);

// Moves one page from `source` through the drivers linked behind it, in blocks of the buffer's
// size; kPipeBlockBytes is the fastest, and no more than that is used.
inline constexpr std::size_t kPipeBlockBytes = 0xF000;
TavStatus TavdRunPipe(TavdContext* source, void* buffer, std::size_t bufferSize);

// Closes a driver and all those linked behind it.
TavStatus TavdCloseDriver(TavdContext* context);

struct TavdDriverCloser {
  void operator()(TavdContext* context) const { TavdCloseDriver(context); }
};
using TavdDriverPtr = std::unique_ptr<TavdContext, TavdDriverCloser>;

}  // namespace Tavrenna
