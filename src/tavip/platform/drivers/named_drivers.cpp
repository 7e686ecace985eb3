/*
 * Runs the built-in drivers as objects behind one procedure template, which creates the object on
 * DRVMSG_INITIALIZE, keeps it in the context's slot and deletes it on DRVMSG_CLOSE. Sources set
 * their page tags at the start of the page and then send one block for each DRVMSG_PAGE_DATA.
 * Targets build an empty page from the tags at the header, append the blocks and use the page at
 * the end of the zone; the converter does the same when the format has to change.
 */
#include <memory>
#include <vector>

#include <tavip/platform/drivers/driver_state.h>
#include <tavip/platform/drivers/named_drivers.h>
#include <tavip/platform/drivers/page_stream.h>
#include <tavip/platform/page/area_reader.h>
#include <tavip/platform/page/page_dib.h>
#include <tavip/platform/page/page_operations.h>

namespace Tavrenna {
namespace {

// Turns messages into calls. Handlers report failure by PageException.
class Driver {
 public:
  explicit Driver(DriverState& state) : m_state(state) {}
  virtual ~Driver() = default;

  // A status, which is not always a failure.
  virtual TavStatus Handle(TavdMessage message, TavdParam p1, TavdParam p2) {
    // Returned directly, because this status carries meaning: a source ends the page with
    // ERR_END_OF_DATA, which the 0 from TavdDefDriverProc would hide.
    if (message == DRVMSG_PAGE_DATA) return PageData(DataBlock(p1, p2));
    if (message == DRVMSG_INITIALIZE) Initialize(p2);
    if (message == DRVMSG_START_PAGE) StartPage();
    if (message == DRVMSG_PAGE_HEADER) PageHeader();
    if (message == DRVMSG_END_ZONE) EndZone();
    return TavdDefDriverProc(&m_state, message, p1, p2);
  }

 protected:
  DriverState& State() const { return m_state; }

  virtual void Initialize(TavdParam argument) = 0;
  virtual void StartPage() {}
  virtual void PageHeader() {}
  virtual TavStatus PageData(std::span<std::uint8_t> block) = 0;
  virtual void EndZone() {}

 private:
  DriverState& m_state;
};

class Source : public Driver {
 public:
  using Driver::Driver;

  TavStatus Handle(TavdMessage message, TavdParam p1, TavdParam p2) override {
    if (message == DRVMSG_1540 && p2) *FromParam<std::int32_t>(p2) = kDriverRoleSource;
    return Driver::Handle(message, p1, p2);
  }

 protected:
  void Deliver(const TavmPageStruct* page) {
    AnnouncePage(State(), ViewPage(page));
    m_sender = PageSender(page);
  }
  // The sender keeps a view of the page, so the page must stay until its last block. Moving the
  // owner does not move the page, and an earlier page is let go only once the sender has left it.
  void Deliver(TavmPagePtr page) {
    Deliver(page.get());
    m_ownPage = std::move(page);
  }

 private:
  TavStatus PageData(std::span<std::uint8_t> buffer) override {
    // The last block is sent by the same call that answers ERR_END_OF_DATA, so that answer does
    // not mean an empty block.
    return m_sender.SendBlock(State(), buffer) ? kStatusOk : ERR_END_OF_DATA;
  }

  TavmPagePtr m_ownPage;
  PageSender m_sender;
};

class PageSource : public Source {
 public:
  using Source::Source;

 private:
  void Initialize(TavdParam argument) override {
    m_page = FromParam<const TavmPageStruct>(argument);
    // Starts from the page's own format, so that a caller who changes no tag gets the page
    // unconverted.
    SetFormatTags(State(), ViewPage(m_page).format);
    for (const int tag : {DRVTAG_THRESHOLD_TYPE, DRVTAG_THRESHOLD_MODE, DRVTAG_DITHER}) {
      SetLongTag(State(), tag, 0);
    }
    for (const int tag : {DRVTAG_BRIGHTNESS, DRVTAG_CONTRAST})
      SetLongTag(State(), tag, kNeutralTone);
    State().choices = {{kTagSamplesPerPixel, {1, 3, 4}},
                       {kTagBitsPerSample, {1, 2, 4, 8}},
                       {kTagCompression, {kCompressionNone}},
                       {kTagPhotometric,
                        {kPhotometricWhiteIsZero, kPhotometricBlackIsZero, kPhotometricRgb,
                         kPhotometricPalette, kPhotometricCmyk, kPhotometricBgr}}};
  }

  void StartPage() override {
    const Raster page = ViewPage(m_page);
    // Read only now, since the format and tone tags may be set at any time between initialising
    // and this message.
    const PageFormat wanted = GetFormatTags(State());
    if (wanted == page.format) return Deliver(m_page);
    Deliver(ConvertPage(page, wanted,
                        {.type = GetLongTag(State(), DRVTAG_THRESHOLD_TYPE),
                         .mode = GetLongTag(State(), DRVTAG_THRESHOLD_MODE),
                         .brightness = GetLongTag(State(), DRVTAG_BRIGHTNESS),
                         .contrast = GetLongTag(State(), DRVTAG_CONTRAST),
                         .dither = GetLongTag(State(), DRVTAG_DITHER) != 0}));
  }

  const TavmPageStruct* m_page = nullptr;
};

class DibSource : public Source {
 public:
  using Source::Source;

 private:
  void Initialize(TavdParam dib) override { SetPointerTag(State(), DRVTAG_SOURCE_DIB, dib); }

  void StartPage() override {
    // Locked for this call only. Later blocks come from the page made here, which Source keeps.
    const LockedGlobal dib(static_cast<GlobalHandle>(GetPointerTag(State(), DRVTAG_SOURCE_DIB)));
    Deliver(PageFromDib(dib.Bytes()));
  }
};

// Gathers the page that arrives, and passes it on as well.
class Target : public Driver {
 public:
  using Driver::Driver;

 protected:
  virtual void Receive(TavmPagePtr page) = 0;

 private:
  void PageHeader() override { m_incoming = PageFromTags(State()); }

  TavStatus PageData(std::span<std::uint8_t> block) override {
    // Stored before it is passed on, because a receiver further down may change the bytes in
    // place.
    ThrowIfFailed(TavmAppendStrip(m_incoming.get(), block.data(), block.size()));
    SendToSink(State(), block);
    return kStatusOk;
  }

  void EndZone() override {
    ThrowIfFailed(TavmEndPage(m_incoming.get()));
    Receive(std::move(m_incoming));
  }

  TavmPagePtr m_incoming;
};

class PageTarget : public Target {
 public:
  using Target::Target;

 private:
  void Initialize(TavdParam argument) override { m_page = FromParam<TavmPageStruct>(argument); }

  void Receive(TavmPagePtr page) override {
    if (!m_page) throw PageException(ERR_BAD_ARGUMENT);
    ReplacePage(*m_page, std::move(page));
  }

  TavmPageStruct* m_page = nullptr;
};

class DibTarget : public Target {
 public:
  using Target::Target;

  TavStatus Handle(TavdMessage message, TavdParam p1, TavdParam p2) override {
    // Reading this tag hands the DIB over: m_dib lets go of it, and the reader must free it. With
    // a null p2 the DIB stays here.
    if (message != DRVMSG_GET_LONG_TAG || p1 != DRVTAG_RESULT_DIB || !p2) {
      return Target::Handle(message, p1, p2);
    }
    *FromParam<GlobalHandle>(p2) = m_dib.Release();
    return kStatusOk;
  }

 private:
  void Initialize(TavdParam /*argument*/) override {
    // Set to 0 so that Receive can read them when the caller gave no callback; an unknown tag
    // would make it throw.
    for (const int tag : {DRVTAG_END_ZONE_CALLBACK, DRVTAG_END_ZONE_ARG}) {
      SetPointerTag(State(), tag, 0);
    }
  }

  void Receive(TavmPagePtr page) override {
    // Kept before the callback runs, which may then collect it through DRVTAG_RESULT_DIB from the
    // context it is given.
    m_dib = PageToDib(ViewPage(page.get()));
    if (const TavdParam callback = GetPointerTag(State(), DRVTAG_END_ZONE_CALLBACK)) {
      reinterpret_cast<TavdEndZoneCallback>(callback)(&State(),
                                                      GetPointerTag(State(), DRVTAG_END_ZONE_ARG));
    }
  }

  GlobalBlock m_dib;
};

// Holds a page back until it is complete and then sends it on in the wanted format.
class Converter : public Driver {
 public:
  using Driver::Driver;

 private:
  void Initialize(TavdParam argument) override {
    m_wanted = *FromParam<const PageFormat>(argument);
  }

  void PageHeader() override {
    const PageFormat delivered = GetFormatTags(State());
    m_format = OutputFormat(delivered);
    // Built while the tags still describe the arriving page. The lines below overwrite them with
    // the output format, which is what the next driver is given.
    m_incoming = m_format == delivered ? nullptr : PageFromTags(State());
    if (!m_incoming) return;

    const auto* const palette =
        FromParam<const TavmColorMap>(GetPointerTag(State(), DRVTAG_COLOR_MAP));
    // The next driver needs the palette before any rows have come, so a reader without pixels
    // works it out from the formats and the old palette. It is a member because the tag only
    // points to it.
    m_palette = AreaReader({.format = delivered, .palette = palette}, m_format).Palette();
    SetFormatTags(State(), m_format);
    SetPointerTag(State(), DRVTAG_COLOR_MAP, ToParam(&m_palette));
  }

  TavStatus PageData(std::span<std::uint8_t> block) override {
    if (m_incoming) return TavmAppendStrip(m_incoming.get(), block.data(), block.size());
    SendToSink(State(), block);
    return kStatusOk;
  }

  // The drivers behind get their own DRVMSG_END_ZONE after this one, so the whole page can still
  // be sent from here. The buffer is local because this message brings none.
  void EndZone() override {
    if (!m_incoming) return;
    const TavmPagePtr converted = ConvertPage(ViewPage(m_incoming.get()), m_format);
    m_incoming.reset();
    std::vector<std::uint8_t> buffer(kPipeBlockBytes);
    PageSender sender(converted.get());
    while (sender.SendBlock(State(), buffer)) {
    }
  }

  PageFormat OutputFormat(PageFormat delivered) const {
    if (!delivered.IsSupported()) throw PageException(kTavmErrUnsupported);
    const auto either = [](int wanted, int given) {
      return wanted == kAsDelivered ? given : wanted;
    };
    const PageFormat format{either(m_wanted.samplesPerPixel, delivered.samplesPerPixel),
                            either(m_wanted.bitsPerSample, delivered.bitsPerSample),
                            either(m_wanted.photometric, delivered.photometric)};
    // With one sample wanted at 24 bits the format becomes kRgbPage, whatever photometric was
    // asked for; 3 samples of 8 bits stay as they are.
    const bool wholePixelAsSample = format.bitsPerSample == 24 || format.bitsPerSample == 32;
    return format.samplesPerPixel == 1 && wholePixelAsSample ? kRgbPage : format;
  }

  PageFormat m_wanted;
  PageFormat m_format;
  TavmColorMap m_palette;
  TavmPagePtr m_incoming;  // Null while the page passes straight through.
};

// The driver object lives in the context's slot from the first message to the last.
template <typename DriverType>
std::int32_t Procedure(TavdContext* context, TavdMessage message, TavdParam p1, TavdParam p2) {
  // Also comes after a failed DRVMSG_INITIALIZE. The object is put in the slot before its
  // Initialize runs, so one that threw there is deleted here; a null slot deletes nothing.
  if (message == DRVMSG_CLOSE) {
    const std::unique_ptr<DriverType> closed(static_cast<DriverType*>(context->driverObject));
    context->driverObject = nullptr;
    return kStatusOk;
  }
  // Stays the answer to a message that comes before DRVMSG_INITIALIZE, when there is no object to
  // ask.
  TavStatus answer = ERR_BAD_ARGUMENT;
  const TavStatus failure = CatchStatus([&] {
    if (message == DRVMSG_INITIALIZE && !context->driverObject) {
      context->driverObject = std::make_unique<DriverType>(StateOf(context)).release();
    }
    if (context->driverObject) {
      answer = static_cast<DriverType*>(context->driverObject)->Handle(message, p1, p2);
    }
  });
  return failure < 0 ? failure : answer;
}

}  // namespace

TavdDriverProc FindNamedDriver(std::string_view name) {
  if (name == kPageSourceDriver) return Procedure<PageSource>;
  if (name == kPageTargetDriver) return Procedure<PageTarget>;
  if (name == kDibSourceDriver) return Procedure<DibSource>;
  if (name == kDibTargetDriver) return Procedure<DibTarget>;
  return nullptr;
}

TavdDriverProc ConverterDriver() {
  return Procedure<Converter>;
}

}  // namespace Tavrenna
