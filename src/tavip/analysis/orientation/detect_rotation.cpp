/*
 * Finds which way up a page is and can show its evidence. DetectImageRotation makes a bitonal
 * copy, has OrientationCore judge it and keeps the verdict for the score getters. With debug on it
 * also passes a statistics record, from which it makes the text and the page of boxes. CheckStatus
 * throws on a failed step, and ResultOrStatus turns that back into the returned status.
 */
#include <vector>

#include <tavip/analysis/common/bitonal_copy.h>
#include <tavip/analysis/common/status.h>
#include <tavip/analysis/orientation/detect_rotation.h>

namespace TavIpLib {

using Tavrenna::kStatusOk;

std::wstring FormatRotationDebugText(const ROTATION_STATS& stats, const OrientationVerdict& out) {
  const CharClassStats& chars = stats.chars;
  // Each pair must convert to DebugValue without narrowing, so a statistic wider than int would
  // not compile here.
  return FormatDebugValues({
      {L"BlackPixels", stats.BlackPixels},
      {L"BlobCount", stats.BlobCount},
      {L"AllCharCount", stats.AllCharCount},
      {L"CharCategory", stats.CharCategory},
      {L"CharCount", chars.CharCount},
      {L"CharHeight", chars.CharHeight},
      {L"CharWidth", chars.CharWidth},
      {L"CharTrans", chars.CharTrans},
      {L"CharArea", chars.CharArea},
      {L"LeftCharCount", chars.LeftCharCount},
      {L"RightCharCount", chars.RightCharCount},
      {L"CenterCharCount", chars.CenterCharCount},
      {L"TopCharCount", chars.TopCharCount},
      {L"BottomCharCount", chars.BottomCharCount},
      {L"VCenterCharCount", chars.VCenterCharCount},
      {L"CharJoins", chars.CharJoins},
      {L"JoinArea", chars.JoinArea},
      {L"NoiseHeight", stats.NoiseHeight},
      {L"NoiseWidth", stats.NoiseWidth},
      {L"NoiseArea", stats.NoiseArea},
      {L"NoiseCount", stats.NoiseCount},
      {L"HugeBlobCount", stats.HugeBlobCount},
      {L"QueerBlobCount", stats.QueerBlobCount},
      {L"ThinBlobCount", stats.ThinBlobCount},
      {L"TransBlobCount", stats.TransBlobCount},
      {L"SpottedBlobCount", stats.SpottedBlobCount},
      {L"BorderLeft", stats.BorderLeft},
      {L"BorderRight", stats.BorderRight},
      {L"BorderTop", stats.BorderTop},
      {L"BorderBottom", stats.BorderBottom},
      {L"BlankLinesH", stats.BlankLinesH},
      {L"BlankLinesV", stats.BlankLinesV},
      {L"TransHTop", stats.TransHTop},
      {L"TransHBottom", stats.TransHBottom},
      {L"TransVLeft", stats.TransVLeft},
      {L"TransVRight", stats.TransVRight},
      {L"ResOrientation", out.code},
      {L"OrientPortLandConf", out.ScorePortLand},
      {L"OrientationConf", out.Score180Degree},
  });
}

TavmPagePtr MakeBoxPage(const TavmPageStruct* page, std::span<const RotationBox> boxes,
                        int category) {
  std::vector<Outline> outlines;
  for (const RotationBox& box : boxes) {
    // The border box is outlined whatever the category. With no matching box the result is a plain
    // copy.
    if (box.kind == category || box.kind == kBorderBox) outlines.push_back(box.bounds);
  }
  return MakeOutlinedPage(page, outlines);
}

int CDetectImageRotation::DetectImageRotation(const TavmPageStruct* page, int* orientation) {
  *orientation = kUpright;
  // A null page counts as success and leaves the former verdict and debug results in place.
  if (!page) return kStatusOk;

  return ResultOrStatus([&] {
    TavmPagePtr copy;
    // Even a bitonal page is copied, so that the core and the box page both get 1 as black.
    CheckStatus(MakeBitonalCopy(page, &copy));

    const int mode = GetMode();
    OrientationVerdict verdict;
    ROTATION_STATS stats;
    // Without debug the core gets no statistics record, so stats holds nothing to report then.
    CheckStatus(OrientationCore(copy.get(), &mode, &verdict, GetDebug() ? &stats : nullptr));
    if (GetDebug()) {
      m_debugText = FormatRotationDebugText(stats, verdict);
      // An outlined page that cannot be made comes back null and does not fail the detection.
      m_debugPage = MakeBoxPage(copy.get(), stats.boxes, stats.CharCategory);
    }
    // Set only after the steps that can fail, so a failure keeps the former scores and leaves
    // *orientation at kUpright.
    m_verdict = verdict;
    *orientation = verdict.code;
    return kStatusOk;
  });
}

}  // namespace TavIpLib
