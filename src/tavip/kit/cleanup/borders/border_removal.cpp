// Each side is searched for a strip that holds its border, the border is measured within that strip
// and whitened, and what remains in the strip is cleaned of specks.
//
// A very wide border misleads the search on the sides next to it, because every line of theirs
// starts with a long black run. So a band that is solid black is first cut down to a moderate
// width, and otherwise the neighbouring sides wait for a second pass.
#include <algorithm>
#include <utility>

#include <tavip/kit/cleanup/borders/border_profile.h>
#include <tavip/kit/cleanup/borders/border_removal.h>
#include <tavip/kit/cleanup/borders/border_strip.h>
#include <tavip/kit/cleanup/margins.h>
#include <tavip/kit/cleanup/specks.h>
#include <tavip/kit/core/invert.h>
#include <tavip/kit/core/progress.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/work_image.h>
#include <tavip/platform/runtime/rounding.h>
#include <tavip/platform/runtime/scope_exit.h>
#include <tavip/platform/system/settings.h>

namespace Ostrem {
namespace {

constexpr Side kSidesInTurn[] = {Side::kLeft, Side::kRight, Side::kTop, Side::kBottom};

constexpr int kInvertedPercent = 70;
constexpr int kWideBorder = 200;
constexpr int kMisleadingBorder = 350;
constexpr int kCutBand = 160;  // what is kept of a solid band wider than kWideBorder

// Progress steps.
constexpr int kStepStart = 0;
constexpr int kStepMeasure = 1;
constexpr int kStepWhiten = 7;
constexpr int kStepDone = 8;

tag_BORDERPARAMS ReadBorderParams(const tag_RECT* maxDepth, bool invertCheck) {
  const auto setting = [](const char* key, int fallback) {
    return Tavrenna::GetProfileInt("Quillmark", key, fallback);
  };
  tag_BORDERPARAMS params{.maxDepth = maxDepth ? *maxDepth : tag_RECT{},
                          .invertCheck = invertCheck};
  params.runThreshold =
      Tavrenna::Saturate<std::int16_t>(setting("MinAvrInterval", params.runThreshold));
  params.generous = setting("OriginalBorderRemoval", 1) != 0;
  params.removePeaks = !params.generous && setting("BorderRemovalRemovePeaks", 0) != 0;
  return params;
}

bool LooksInverted(const tag_IMAGEREC& page) {
  const std::int64_t area = std::int64_t{page.width} * page.height;
  return CountBlack(page) * std::int64_t{100} / area > kInvertedPercent;
}

// How far solid black reaches from each edge.
tag_MARGINS MeasureSolidBands(tag_IMAGEREC& page) {
  tag_MARGINS bands;
  InvertCore(page);
  ComputeMargins(page, bands);
  InvertCore(page);
  return bands;
}

// A copy of the page that keeps so much of each solid band; `content` gets what the bands enclose.
ScopedImage CutBands(tag_IMAGEREC& page, const tag_MARGINS& bands, const tag_MARGINS& kept,
                     tag_MARGINS& content) {
  InvertCore(page);
  const Tavrenna::ScopeExit invertBack([&] { InvertCore(page); });
  ScopedImage cut(SetMarginsCore(page, &bands, &kept, &content));
  if (cut) InvertCore(*cut);
  return cut;
}

class BorderPass {
 public:
  BorderPass(tag_IMAGEREC& page, tag_BORDERPARAMS& params, tagRECT& edges, tag_BORDERS& borders)
      : m_page(page), m_params(params), m_edges(edges), m_borders(borders) {}

  ZrmResult Run(bool mayRetry) {
    if (CancelledAt(kStepStart)) return kErrCancelled;
    if (m_params.invertCheck && LooksInverted(m_page)) return 0;
    if (CancelledAt(kStepMeasure)) return kErrCancelled;
    Measure();

    bool secondPassDue = false;
    if (mayRetry && (WidestOf(Side::kLeft) > kWideBorder || WidestOf(Side::kTop) > kWideBorder)) {
      const tag_MARGINS bands = MeasureSolidBands(m_page);
      if (std::max({bands.left, bands.top, bands.right, bands.bottom}) > kWideBorder) {
        return CleanWithinBands(bands);
      }
      secondPassDue = PostponeMisledSides();
    }

    if (CancelledAt(kStepWhiten)) return kErrCancelled;
    const ZrmResult result = CleanSides();
    if (result < 0) return result;
    if (CancelledAt(kStepDone)) return kErrCancelled;
    if (!secondPassDue) return result;
    const ZrmResult second = BorderRemovalCore(m_page, m_params, false, &m_edges, nullptr);
    return second < 0 ? second : 1;
  }

 private:
  bool CancelledAt(int step) const { return Cancelled(m_page, kProgressBorders, step); }

  // The larger width of a side and the one opposite.
  int WidestOf(Side side) const {
    return std::max(Edge(m_borders, side).width, Edge(m_borders, Opposite(side)).width);
  }

  void Measure() {
    for (const Side which : kSidesInTurn) {
      const PageSide side(m_page, which);
      tag_BORDERSIDE& border = Edge(m_borders, which);
      FindBorderStrip(side, m_params, border);
      border.profile.resize(side.Length());
      TraceBorderProfile(side, m_params, border);
    }
  }

  // Tells whether a border that was found now has to wait.
  bool PostponeMisledSides() {
    bool postponed = false;
    for (const Side side : kAllSides) {
      if (WidestOf(IsLeftOrRight(side) ? Side::kTop : Side::kLeft) > kMisleadingBorder) {
        postponed |= std::exchange(Edge(m_borders, side).found, false);
      }
    }
    return postponed;
  }

  ZrmResult CleanWithinBands(const tag_MARGINS& bands) {
    tag_MARGINS kept = bands;
    for (const Side side : kAllSides) {
      if (Edge(bands, side) > kWideBorder) Edge(kept, side) = kCutBand;
    }
    tag_MARGINS content;
    const ScopedImage cut = CutBands(m_page, bands, kept, content);
    if (!cut) return cut.Handle();
    m_edges = {content.left, content.top, content.right, content.bottom};

    const ZrmResult result = BorderRemovalCore(*cut, m_params, false, nullptr, nullptr);
    if (result < 0) return result;
    ModifyRect(m_page, WholePage(m_page), kOpWhiten);
    BlitRect(m_page, bands.left - kept.left, bands.top - kept.top, *cut, 0, 0, cut->width,
             cut->height);
    return 1;
  }

  ZrmResult CleanSides() {
    bool changed = false;
    for (const Side which : kSidesInTurn) {
      const PageSide side(m_page, which);
      const tag_BORDERSIDE& border = Edge(m_borders, which);
      if (border.found) {
        Whiten(side, border);
        NoteEdge(side, border);
      }
      // What touches the inner edge of the strip belongs to the print.
      const ZrmResult specks = CleanStripSpecks(m_page, border.strip, SpeckLimits(side),
                                                kAllEdges & ~EdgeFlag(Opposite(which)), which);
      if (specks < 0) return specks;
      changed |= border.found || specks > 0;
    }
    return changed;
  }

  // Only the left border is followed past its strip, and the bottom one takes an extra row.
  void Whiten(const PageSide& side, const tag_BORDERSIDE& border) {
    const int deepest =
        side.Which() == Side::kLeft ? side.Extent() : side.DepthsOf(border.strip).inner;
    const int extra = side.Which() == Side::kBottom ? 1 : 0;
    for (int first = 0, end = 0; first < side.Length(); first = end) {
      const int reach = border.profile[first];
      while (end < side.Length() && border.profile[end] == reach) ++end;
      const Depths black{0, std::min(side.DepthOfReach(reach), deepest) + extra};
      ModifyRect(m_page, side.RectOf(black, first, end - 1), kOpWhiten);
    }
  }

  // A second pass can only move an edge further in.
  void NoteEdge(const PageSide& side, const tag_BORDERSIDE& border) {
    const int maxDepth = Edge(m_params.maxDepth, side.Which());
    std::int32_t& edge = Edge(m_edges, side.Which());
    if (side.IsFar()) {
      const int found = Edge(border.strip, side.Which()) - border.width;
      edge = std::max(edge == 0 ? found : std::min(edge, found), side.Extent() - maxDepth + 1);
    } else {
      edge = std::min(std::max<int>(edge, border.width), maxDepth);
    }
  }

  tag_NOISE SpeckLimits(const PageSide& side) const {
    return {.MaxWidth = side.IsUpright() ? m_params.speckBreadth : m_params.speckLength,
            .MaxHeight = side.IsUpright() ? m_params.speckLength : m_params.speckBreadth,
            .MaxArea = m_params.speckArea,
            .MinDist = m_params.speckDistance};
  }

  tag_IMAGEREC& m_page;
  tag_BORDERPARAMS& m_params;
  tagRECT& m_edges;
  tag_BORDERS& m_borders;
};

}  // namespace

ZrmResult BorderRemoval(int handle, const tag_RECT* maxDepth, tagRECT* edges, bool invertCheck) {
  return BorderRemovalEx(handle, maxDepth, edges, invertCheck, nullptr);
}

ZrmResult BorderRemovalEx(int handle, const tag_RECT* maxDepth, tagRECT* edges, bool invertCheck,
                          tag_BORDERS** detail) {
  if (detail) *detail = nullptr;
  return WithWorkImage("BorderRemoval", handle, Access::kReadWrite, [&](tag_IMAGEREC& page) {
    if (edges) *edges = {};
    tag_BORDERPARAMS params = ReadBorderParams(maxDepth, invertCheck);
    return BorderRemovalCore(page, params, true, edges, detail);
  });
}

ZrmResult BorderRemovalCore(tag_IMAGEREC& page, tag_BORDERPARAMS& params, bool mayRetry,
                            tagRECT* edges, tag_BORDERS** detail) {
  tag_BORDERS* borders = nullptr;
  NewBorders(&borders);
  if (detail) *detail = borders;
  if (!borders) return kErrNoMemory;
  const Tavrenna::ScopeExit release([&] { FreeBorders(detail ? nullptr : borders); });

  tagRECT unwantedEdges;
  return BorderPass(page, params, edges ? *edges : unwantedEdges, *borders).Run(mayRetry);
}

}  // namespace Ostrem
