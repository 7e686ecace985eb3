/*
 * Stores the threshold settings of the blank page filter as XML and lists the properties of its
 * extended settings. ThresholdSettings writes one child element per field, and each nested value
 * has a writer and a reader that mirror each other, so a changed name or order must be changed in
 * both. Reading follows the written order, except for the colour channels, which are found by name
 * and may be absent.
 */
#include <utility>

#include <tavip/analysis/blank/blank_page_settings.h>

namespace Tavrenna::TavIp {

using namespace TavImaging;

namespace {

constexpr std::string_view kToneElement = "BrightnessContrast";
// Writer and reader share this table, so a channel name cannot differ between them.
constexpr std::pair<std::string_view, std::uint8_t BrightnessContrast::*> kChannels[] = {
    {"Red", &BrightnessContrast::Red},
    {"Green", &BrightnessContrast::Green},
    {"Blue", &BrightnessContrast::Blue}};

void WriteThreshold(XmlElement& element, TavThreshold threshold) {
  AddXmlValue(element, "ThresholdAlgorithm", threshold.Algorithm);
  AddXmlValue(element, "ThresholdMode", threshold.Mode);
}

TavThreshold ReadThreshold(const XmlElement& element) {
  XmlSequence children(element);
  const auto algorithm = XmlValue<ThresholdAlgorithm>(children.Next("ThresholdAlgorithm"));
  const auto mode = XmlValue<ThresholdMode>(children.Next("ThresholdMode"));
  children.End();
  return {algorithm, mode};
}

void WriteTone(XmlElement& element, BrightnessContrast tone) {
  XmlElement& channels = element.Add(kToneElement);
  // Widened to int, the type ReadTone parses, so that the channel is handled as a number and not
  // as a character.
  for (const auto& [name, channel] : kChannels) AddXmlValue(channels, name, int{tone.*channel});
}

BrightnessContrast ReadTone(const XmlElement& element) {
  XmlSequence children(element);
  const XmlElement& channels = children.Next(kToneElement);
  children.End();

  BrightnessContrast tone;
  for (const auto& [name, channel] : kChannels) {
    const XmlElement* child = channels.Find(name);
    // A missing channel keeps the default of BrightnessContrast.
    if (!child) continue;
    const int value = XmlValue<int>(*child);
    // The range is tested on the int, because the cast would wrap: 256 would become 0 and -1 would
    // become 255.
    if (!std::in_range<std::uint8_t>(value)) ThrowBadXmlValue(*child);
    tone.*channel = static_cast<std::uint8_t>(value);
  }
  return tone;
}

}  // namespace

BlankPageDetectionExtendedSettings::BlankPageDetectionExtendedSettings(
    bool autoDespeckle, int noiseSize, int minClumpLength, int maxClumps, int lineNoiseLevel,
    float maxTransitions, bool blackRunReject, int maxBlackRun)
    : m_AutoDespeckle(autoDespeckle),
      m_NoiseSize(noiseSize),
      m_MinClumpLength(minClumpLength),
      m_MaxClumps(maxClumps),
      m_LineNoiseLevel(lineNoiseLevel),
      m_MaxTransitions(maxTransitions),
      m_BlackRunReject(blackRunReject),
      m_MaxBlackRun(maxBlackRun) {}

const PropertyTable<BlankPageDetectionExtendedSettings>&
BlankPageDetectionExtendedSettings::Properties() {
  using Self = BlankPageDetectionExtendedSettings;
  static const PropertyTable<Self> table(
      XmlLayout::kByName,
      {TAVIP_PROPERTY(AutoDespeckle), TAVIP_PROPERTY(NoiseSize), TAVIP_PROPERTY(MinClumpLength),
       TAVIP_PROPERTY(MaxClumps), TAVIP_PROPERTY(LineNoiseLevel), TAVIP_PROPERTY(MaxTransitions),
       TAVIP_PROPERTY(BlackRunReject), TAVIP_PROPERTY(MaxBlackRun)});
  return table;
}

void ThresholdSettings::WriteXml(XmlElement& element) const {
  WriteThreshold(element.Add("Threshold"), m_Threshold);
  WriteTone(element.Add("Brightness"), m_Brightness);
  WriteTone(element.Add("Contrast"), m_Contrast);
  AddXmlValue(element, "Dither", m_Dither);
}

void ThresholdSettings::ReadXml(const XmlElement& element) {
  XmlSequence children(element);
  // Filling a separate object keeps this one whole when a late child is bad: a Contrast channel of
  // 300 throws after Threshold and Brightness were read, and the final assignment is never
  // reached.
  ThresholdSettings read;
  read.m_Threshold = ReadThreshold(children.Next("Threshold"));
  read.m_Brightness = ReadTone(children.Next("Brightness"));
  read.m_Contrast = ReadTone(children.Next("Contrast"));
  read.m_Dither = XmlValue<bool>(children.Next("Dither"));
  children.End();
  *this = read;
}

}  // namespace Tavrenna::TavIp
