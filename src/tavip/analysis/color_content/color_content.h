#pragma once

#include <cstdint>

#include <tavip/platform/page/page.h>

namespace TavIpLib {

class CACDSettings {
 public:
  CACDSettings(bool makeResultPage, bool ignorePaperColor)
      : m_makeResultPage(makeResultPage), m_ignorePaperColor(ignorePaperColor) {}

  // Also make a page that shows the class of each pixel.
  bool GetMakeResultPage() const { return m_makeResultPage; }
  // Measure the tone of the paper first, so that tinted or dark paper does not count as colour.
  bool GetIgnorePaperColor() const { return m_ignorePaperColor; }

 private:
  bool m_makeResultPage;
  bool m_ignorePaperColor;
};

// Measures how much colour a 24-bit page carries. Use a new object for each page.
class CColorContent {
 public:
  enum class PIXEL_COLOR : std::uint8_t { kDark = 0, kColor = 1, kLight = 2 };

  static constexpr int kErrNotRgb = -1;

  void Init(const CACDSettings& settings) { m_settings = settings; }

  // The coloured pixels as whole percentages: `ratio` of all that is not paper, `amount` of the
  // page. Returns 0, kErrNotRgb unless the page is 24-bit RGB or BGR, or the page model's status.
  int GetColorContent(const Tavrenna::TavmPageStruct* page, int* ratio, int* amount);

  // Hands over the page of classes, whose samples are 0, 0, 0 for dark, 255, 0, 0 for colour and
  // 255, 255, 255 for light. Null unless the settings asked for it.
  Tavrenna::TavmPagePtr GetResultPage() { return std::move(m_resultPage); }

 private:
  enum class Paper { kDark = 0, kMidTone = 1, kLight = 2 };

  static Paper TestPaperTone(const Tavrenna::TavmPageStruct* page);
  void Classify(const Tavrenna::TavmPageStruct* page, int backgroundThreshold, int& ratio,
                int& amount);

  CACDSettings m_settings{false, false};
  Tavrenna::TavmPagePtr m_resultPage;
  Paper m_paper = Paper::kLight;
};

}  // namespace TavIpLib
