/*
 * Judges whether an image is a blank page and records the verdict under "Blank".
 * BlankPageDetection::RunFilter picks one of two implementations by whether the image is already
 * bitonal; each obtains a bitonal page and passes it to the shared DoDetectBlankPageImpl. That
 * turns the margins into pixels, loads a CDetectBlank with either the extended settings or the
 * preset, runs it and stores what it found. A detector failure becomes an exception, so no verdict
 * is stored then.
 */
#include <string>

#include <tavip/analysis/blank/blank_page_detection.h>
#include <tavip/analysis/blank/detect_blank.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/framework/trace.h>
#include <tavip/framework/value_checks.h>

namespace Tavrenna::TavIp {

TAVIP_ENUM_NAMES(BlankPageDetectionMode, Preset, BlackAreaRatio)
TAVIP_ENUM_NAMES(BlankPageDetectionPreset, PristineWhite, DirtyWhite, VeryDirtyWhite, OneLineOK,
                 TwoLinesOK)

namespace {

using TavIpLib::CDetectBlank;
using TavIpLib::CDetectBlankResults;
using TavIpLib::Margins;

std::string DescribeSettings(const BlankPageDetection& filter) {
  const ThresholdSettings threshold = filter.GetThresholdSettings();
  const auto channels = [](TavImaging::BrightnessContrast tone) {
    return fmt::format("red {0}, green {1}, blue {2}", tone.Red, tone.Green, tone.Blue);
  };
  return "Filter settings:\n" + fmt::format("Mode {0}\n", ToString(filter.GetMode())) +
         fmt::format("Preset {0}\n", ToString(filter.GetPreset())) +
         fmt::format("MarginTop {0}\n", filter.GetMarginTop().ToString()) +
         fmt::format("MarginBottom {0}\n", filter.GetMarginBottom().ToString()) +
         fmt::format("MarginLeft {0}\n", filter.GetMarginLeft().ToString()) +
         fmt::format("MarginRight {0}\n", filter.GetMarginRight().ToString()) +
         fmt::format("BlackAreaRatio {0}\n", filter.GetBlackAreaRatio()) +
         fmt::format("ThresholdAlgorithm {0}\n", ToString(threshold.GetThreshold().Algorithm)) +
         fmt::format("ThresholdMode {0}\n", ToString(threshold.GetThreshold().Mode)) +
         fmt::format("ThresholdBrighntess: {0}\n", channels(threshold.GetBrightness())) +
         fmt::format("ThresholdContrast {0}\n", channels(threshold.GetContrast())) +
         fmt::format("ThresholdDither {0}\n", threshold.GetDither() ? "True" : "False");
}

// Callers look the values up by these exact keys, which the header lists, so a changed letter
// breaks them.
void StoreMeasurements(const CDetectBlankResults& measured, TavIpResult& result) {
  result.Add("Dirty lines", measured.GetDirtyLines());
  result.Add("Clumpls test passed", measured.GetClumpTestPassed());
  result.Add("Clumps number", measured.GetClumps());
  result.Add("Transitions test passed", measured.GetTransitionsTestPassed());
  result.Add("Transitions", measured.GetTransitions());
  result.Add("Black area test passed", measured.GetBlackAreaRatioTestPassed());
  result.Add("Black area ratio", measured.GetBlackAreaRatio());
}

// One run of the filter. The derived classes differ in how they come by a bitonal page.
class BlankPageDetectionImpl {
 public:
  // Only a reference to the filter is kept, so the object must not outlive it;
  // BlankPageDetection::RunFilter uses it as a temporary.
  explicit BlankPageDetectionImpl(const BlankPageDetection& filter) : m_filter(filter) {}
  virtual ~BlankPageDetectionImpl() = default;

  FilterOutput RunFilter(TavIpImage& image, TavIpResult& result) const {
    DoDetectBlankPage(image, result);
    return nullptr;
  }

 protected:
  virtual void DoDetectBlankPage(TavIpImage& image, TavIpResult& result) const = 0;

  void DoDetectBlankPageImpl(const TavmImage& page, TavIpResult& result) const {
    if (IsTracing()) Trace(DescribeSettings(m_filter));

    const Margins margins = MarginsOn(page);
    // Widened to 64 bits so that two huge margins cannot overflow. Margins that just meet leave
    // nothing too: 600 and 1100 on a width of 1700. The answer is then "Blank" false alone,
    // without measurements even with extended settings.
    if (std::int64_t{margins.left} + margins.right >= page.GetWidth() ||
        std::int64_t{margins.top} + margins.bottom >= page.GetHeight()) {
      result.Add("Blank", false);
      return;
    }

    // This copy of the shared pointer keeps the settings alive for the run, even if the filter is
    // given others meanwhile.
    const auto extended = m_filter.GetExtendedSettings();
    CDetectBlank detector;
    CDetectBlankResults measured;
    int blank = 0;
    int status = 0;
    if (extended) {
      detector.Init(ExtendedSettings(*extended, margins));
      status = detector.DetectBlankEx(page.GetTavmPageHandle(), &blank, &measured);
    } else {
      // The basic call returns the verdict only, so measured stays empty and is not stored below.
      detector.Init(BasicSettings(margins));
      status = detector.DetectBlank(page.GetTavmPageHandle(), &blank);
    }
    if (status != kStatusOk) throw TavFilterException(m_filter.GetName());

    if (const wchar_t* info = detector.GetDebugInfo()) {
      // Narrowing each wchar_t to a char loses nothing as long as the debug text holds only ASCII,
      // so its labels must stay ASCII.
      const std::wstring_view ascii = info;
      Trace("{0} algorithm info:\n{1}", m_filter.GetName(),
            std::string(ascii.begin(), ascii.end()));
    }
    result.Add("Blank", blank != 0);
    if (extended) StoreMeasurements(measured, result);
    TraceResult(result);
  }

  const BlankPageDetection& m_filter;

 private:
  // Resolution can differ by axis, as on fax pages, so each margin is converted with its own: half
  // an inch at 200 by 100 dpi is 100 pixels at the sides and 50 at top and bottom.
  Margins MarginsOn(const TavmImage& page) const {
    return {.left = m_filter.GetMarginLeft().ToPixels(page.GetXResolution()),
            .right = m_filter.GetMarginRight().ToPixels(page.GetXResolution()),
            .top = m_filter.GetMarginTop().ToPixels(page.GetYResolution()),
            .bottom = m_filter.GetMarginBottom().ToPixels(page.GetYResolution())};
  }

  // The enums are passed as plain numbers, so their values must stay equal to those of
  // kBlankModePreset, kBlankModeBlackArea and BlankPreset.
  TavIpLib::CDetectBlankSettings BasicSettings(Margins margins) const {
    return {margins, static_cast<int>(m_filter.GetMode()), static_cast<int>(m_filter.GetPreset()),
            m_filter.GetBlackAreaRatio(), IsTracing()};
  }

  // Mode and BlackAreaRatio still come from the filter, since the extended settings have neither;
  // the preset is not used. Lengths go on in hundredths of an inch, while the margins are already
  // pixels. Neighbouring ints are matched by position alone, so a swapped pair would compile.
  TavIpLib::CDetectBlankSettingsEx ExtendedSettings(
      const BlankPageDetectionExtendedSettings& extended, Margins margins) const {
    return {margins,
            extended.GetAutoDespeckle(),
            extended.GetNoiseSize(),
            extended.GetMinClumpLength(),
            extended.GetMaxClumps(),
            extended.GetLineNoiseLevel(),
            extended.GetMaxTransitions(),
            extended.GetBlackRunReject(),
            extended.GetMaxBlackRun(),
            m_filter.GetBlackAreaRatio(),
            static_cast<int>(m_filter.GetMode()),
            IsTracing()};
  }
};

class BinaryBlankPageDetectionImpl final : public BlankPageDetectionImpl {
 public:
  using BlankPageDetectionImpl::BlankPageDetectionImpl;

 private:
  void DoDetectBlankPage(TavIpImage& image, TavIpResult& result) const override {
    DoDetectBlankPageImpl(image.GetImageForFilter<TavmImage>(ColorFormat::BlackWhite0), result);
  }
};

class ColorBlankPageDetectionImpl final : public BlankPageDetectionImpl {
 public:
  using BlankPageDetectionImpl::BlankPageDetectionImpl;

 private:
  void DoDetectBlankPage(TavIpImage& image, TavIpResult& result) const override {
    const ThresholdSettings settings = m_filter.GetThresholdSettings();
    TavImaging::TavImageTransformer transformer;
    transformer.SetBrightness(settings.GetBrightness());
    transformer.SetContrast(settings.GetContrast());
    transformer.SetDither(settings.GetDither());
    transformer.SetThreshold(settings.GetThreshold());
    // Thresholding works on a clone, which leaves the caller's image in colour; size and
    // resolution for the margins are read from that clone.
    DoDetectBlankPageImpl(*image.GetImageForFilter<TavmImage>().Clone(transformer), result);
  }
};

}  // namespace

// The check runs before SetLocked is entered, as its argument, so a value it throws on leaves the
// old mode in place.
void BlankPageDetection::SetMode(BlankPageDetectionMode value) {
  SetLocked(m_Mode, Defined(value));
}

void BlankPageDetection::SetPreset(BlankPageDetectionPreset value) {
  SetLocked(m_Preset, Defined(value));
}

// MeasureBlankPage turns down a page with a negative margin, so all four margin setters check for
// one here, before a run.
void BlankPageDetection::SetMarginTop(TavIpDistance value) {
  SetLocked(m_MarginTop, NotNegative(value));
}

void BlankPageDetection::SetMarginBottom(TavIpDistance value) {
  SetLocked(m_MarginBottom, NotNegative(value));
}

void BlankPageDetection::SetMarginLeft(TavIpDistance value) {
  SetLocked(m_MarginLeft, NotNegative(value));
}

void BlankPageDetection::SetMarginRight(TavIpDistance value) {
  SetLocked(m_MarginRight, NotNegative(value));
}

void BlankPageDetection::SetBlackAreaRatio(float value) {
  SetLocked(m_BlackAreaRatio, InRange(value, 0, 1));
}

const PropertyTable<BlankPageDetection>& BlankPageDetection::Properties() {
  using Self = BlankPageDetection;
  // Built once, on the first call; the language makes other threads that arrive meanwhile wait for
  // it.
  static const PropertyTable<Self> table(
      XmlLayout::kByName, {TAVIP_PROPERTY(Mode), TAVIP_PROPERTY(Preset), TAVIP_PROPERTY(MarginTop),
                           TAVIP_PROPERTY(MarginBottom), TAVIP_PROPERTY(MarginLeft),
                           TAVIP_PROPERTY(MarginRight), TAVIP_PROPERTY(BlackAreaRatio),
                           TAVIP_PROPERTY(ExtendedSettings), TAVIP_PROPERTY(ThresholdSettings)});
  return table;
}

FilterOutput BlankPageDetection::RunFilter(TavIpImage& image, TavIpResult& result) {
  if (image.IsImageBinary()) return BinaryBlankPageDetectionImpl(*this).RunFilter(image, result);
  return ColorBlankPageDetectionImpl(*this).RunFilter(image, result);
}

}  // namespace Tavrenna::TavIp
