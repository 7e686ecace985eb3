// The settings objects of BlankPageDetection.
#pragma once

#include <tavip/framework/property_table.h>
#include <tavip/platform/imaging/transformer.h>

namespace Tavrenna::TavIp {

// The numbers behind a preset, for callers who want their own. Lengths are in hundredths of an
// inch, and nothing is checked. Filters share this object by std::shared_ptr; it has no lock, so
// change it only while none of them runs.
class BlankPageDetectionExtendedSettings {
 public:
  // All zero and false.
  BlankPageDetectionExtendedSettings() = default;
  BlankPageDetectionExtendedSettings(bool autoDespeckle, int noiseSize, int minClumpLength,
                                     int maxClumps, int lineNoiseLevel, float maxTransitions,
                                     bool blackRunReject, int maxBlackRun);

  // Ignores black runs of up to NoiseSize when a quarter of the rows have three or more of them.
  bool GetAutoDespeckle() const { return m_AutoDespeckle; }
  void SetAutoDespeckle(bool value) { m_AutoDespeckle = value; }
  int GetNoiseSize() const { return m_NoiseSize; }
  void SetNoiseSize(int value) { m_NoiseSize = value; }

  // A clump is a streak of rows, at least MinClumpLength high, that each hold more black than
  // LineNoiseLevel. A blank page has at most MaxClumps of them.
  int GetMinClumpLength() const { return m_MinClumpLength; }
  void SetMinClumpLength(int value) { m_MinClumpLength = value; }
  int GetMaxClumps() const { return m_MaxClumps; }
  void SetMaxClumps(int value) { m_MaxClumps = value; }
  int GetLineNoiseLevel() const { return m_LineNoiseLevel; }
  void SetLineNoiseLevel(int value) { m_LineNoiseLevel = value; }

  // The changes between white and black that the average row of a blank page may have.
  float GetMaxTransitions() const { return m_MaxTransitions; }
  void SetMaxTransitions(float value) { m_MaxTransitions = value; }

  // Leaves black runs longer than MaxBlackRun out of the clump and transitions tests.
  bool GetBlackRunReject() const { return m_BlackRunReject; }
  void SetBlackRunReject(bool value) { m_BlackRunReject = value; }
  int GetMaxBlackRun() const { return m_MaxBlackRun; }
  void SetMaxBlackRun(int value) { m_MaxBlackRun = value; }

  static const PropertyTable<BlankPageDetectionExtendedSettings>& Properties();

 private:
  bool m_AutoDespeckle = false;
  int m_NoiseSize = 0;
  int m_MinClumpLength = 0;
  int m_MaxClumps = 0;
  int m_LineNoiseLevel = 0;
  float m_MaxTransitions = 0;
  bool m_BlackRunReject = false;
  int m_MaxBlackRun = 0;
};

// How a grey or colour page is made bitonal before it is judged; see TavImageTransformer. The
// default is the Text algorithm in Good mode, neutral brightness and contrast, and no dither.
class ThresholdSettings {
 public:
  TavImaging::TavThreshold GetThreshold() const { return m_Threshold; }
  void SetThreshold(TavImaging::TavThreshold value) { m_Threshold = value; }
  TavImaging::BrightnessContrast GetBrightness() const { return m_Brightness; }
  void SetBrightness(TavImaging::BrightnessContrast value) { m_Brightness = value; }
  TavImaging::BrightnessContrast GetContrast() const { return m_Contrast; }
  void SetContrast(TavImaging::BrightnessContrast value) { m_Contrast = value; }
  bool GetDither() const { return m_Dither; }
  void SetDither(bool value) { m_Dither = value; }

  // The elements Threshold, Brightness, Contrast and Dither, in this order. A failed read changes
  // nothing.
  void WriteXml(XmlElement& element) const;
  void ReadXml(const XmlElement& element);

  bool operator==(const ThresholdSettings&) const = default;

 private:
  TavImaging::TavThreshold m_Threshold;
  TavImaging::BrightnessContrast m_Brightness;
  TavImaging::BrightnessContrast m_Contrast;
  bool m_Dither = false;
};

}  // namespace Tavrenna::TavIp
