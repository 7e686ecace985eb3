// A page as the older blank page detector sees it. Failures are PageStatusException.
#pragma once

#include <tavip/analysis/blank/legacy_blank.h>
#include <tavip/analysis/blank/row_scan.h>
#include <tavip/analysis/common/bitonal_copy.h>

namespace TavIpLib {

class LegacyPage {
 public:
  // A page without readable tags or without resolutions fails with `badTagsStatus`.
  LegacyPage(const TavmPageStruct* page, int badTagsStatus);

  const PAGE_INFO& Info() const { return m_info; }
  bool IsTooLarge() const;
  RunRows32 FetchRows() const;

  // Hundredths of an inch in whole pixels.
  int Across(int hundredths) const;
  int Down(int hundredths) const;
  // A negative margin counts as none.
  ScanArea AreaInside(const LegacyBlankParams& params) const;

 private:
  PAGE_INFO m_info;
  BitonalView m_bitonal;
};

// The runs that count in despeckle mode: inner ones that are neither specks nor rejected.
class KeptRuns {
 public:
  KeptRuns(const LegacyPage& page, const LegacyBlankParams& params, bool ignoreSpecks);

  // Calls visit(length) for each, for as long as that returns true, and returns the sum of those
  // lengths.
  template <typename Visit>
  int SumBlack(RowTransitions row, Visit visit) const {
    int black = 0;
    ForEachInnerRun(row, m_area, [&](int length) {
      if (length <= m_ignoredLength || length > m_maxLength) return true;
      black += length;
      return visit(length);
    });
    return black;
  }

 private:
  ScanArea m_area;
  int m_ignoredLength;
  int m_maxLength;
};

}  // namespace TavIpLib
