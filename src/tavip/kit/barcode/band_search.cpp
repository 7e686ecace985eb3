// Smeared sideways, a field of bars becomes solid black. The band image has a row for each band of
// page rows, black only where all of them are: that keeps the field as one compact blob, and breaks
// up most text and all thin rules. Each blob is then cut out of the page itself and read.
//
// The vertical pass sees the page turned a quarter clockwise. Only the strips and cut-outs that it
// takes are turned, because the first touch of a second page's memory costs more than the search.
#include <algorithm>
#include <functional>

#include <tavip/kit/barcode/band_search.h>
#include <tavip/kit/barcode/candidate.h>
#include <tavip/kit/core/area.h>
#include <tavip/kit/core/fatten.h>
#include <tavip/kit/core/raster.h>
#include <tavip/kit/core/turns.h>
#include <tavip/platform/system/settings.h>

namespace Ostrem {
namespace {

// Progress steps.
constexpr int kStepObjects = 1;
constexpr int kStepStart = 3;
constexpr int kStepBeforeSmear = 4;
constexpr int kStepAfterSmear = 5;
constexpr int kStepBandsMade = 6;

constexpr int kBandsPerBarcode = 4;  // of the least height
constexpr int kStripRows = 512;
constexpr int kDefaultSmear = 6;
constexpr int kDefaultMaxFattening = 6;

// Candidates below so many least heights get a second try, thinned and then fattened up and down:
// that takes out the specks between the bars, and closes the breaks in them.
constexpr int kMendingHeights = 3;
constexpr int kMendingThin = 2;
constexpr int kMendingFatten = 3;

// The work image as the running pass sees it. Rectangles are in the coordinates of the view.
class PageView {
 public:
  PageView(const BarCodeSlot& slot, const tag_IMAGEREC& page)
      : m_image(slot.workImage),
        m_turned(slot.pass == kPassVertical),
        m_width(m_turned ? page.height : page.width),
        m_height(m_turned ? page.width : page.height) {}

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  tag_RECT Clip(const tag_RECT& rect) const {
    return Intersection(rect, MakeRect(0, 0, m_width - 1, m_height - 1));
  }

  // A new image of a rectangle that lies inside the view.
  ZrmResult Copy(const tag_RECT& rect) const {
    ScopedImage copy(NewImageFromRect(m_image, OnWorkImage(rect)));
    const ZrmResult turned = copy && m_turned ? Rotate90ByHandle(copy.Handle()) : kOk;
    return turned < 0 ? turned : copy.Release();
  }

  ZrmResult Erase(const tag_RECT& rect) const {
    const tag_RECT area = OnWorkImage(rect);
    return ModifyArea(m_image, kAreaRect, &area, kOpWhiten);
  }

 private:
  tag_RECT OnWorkImage(const tag_RECT& rect) const {
    return m_turned ? FromTurnedView(rect, m_width) : rect;
  }

  ImageHandle m_image;
  bool m_turned;
  int m_width;
  int m_height;
};

int BandHeight(const BarCodeSlot& slot) {
  return slot.minHeight / kBandsPerBarcode;
}

// Just over a fiftieth of an inch, in pixels.
int GapWidth(const tag_IMAGEREC& page) {
  return page.horizontalDpi / 50 + 1;
}

// Leaves black in each band only where the strip's rows have it too. It starts at page row `top`.
void AddToBands(const tag_IMAGEREC& strip, int top, int bandHeight, tag_IMAGEREC& bands) {
  const int bytes = BytesForPixels(strip.width);
  for (int y = top; y < top + strip.height; ++y) {
    std::uint8_t* band = bands.Row(y / bandHeight);
    std::transform(band, band + bytes, strip.Row(y - top), band, std::bit_or());
  }
}

// The page is smeared a strip at a time, which stays in the cache where a copy of it would not.
ZrmResult FillBands(const BarCodeSlot& slot, const PageView& view, int gapWidth) {
  const int smear = slot.params.smear != 0 ? slot.params.smear : kDefaultSmear;
  tag_IMAGEREC& bands = *slot.bandImage;
  // The band that holds the last row of the page stays white.
  const int bandsInUse = (view.Height() - 1) / BandHeight(slot);
  ModifyRect(bands, MakeRect(0, 0, view.Width() - 1, bandsInUse - 1), kOpBlacken);
  for (int top = 0; top < view.Height(); top += kStripRows) {
    const tag_RECT rows = MakeRect(0, top, view.Width() - 1, top + kStripRows - 1);
    const ScopedImage strip(view.Copy(view.Clip(rows)));
    if (!strip) return strip.Handle();
    const ZrmResult result = SmearRight(strip.Handle(), 2 * std::max(smear, gapWidth));
    if (result < 0) return result;
    AddToBands(*strip, top, BandHeight(slot), bands);
  }
  return kOk;
}

ZrmResult StartBands(BarCodeSlot& slot) {
  if (slot.CancelledAt(kStepStart)) return kErrCancelled;
  const tag_IMAGEREC* page = PreparedRecord(slot.workImage);
  if (!page) return kErrBadHandle;
  const PageView view(slot, *page);
  slot.bandImage = ScopedImage(NewBlankImage(view.Width(), view.Height() / BandHeight(slot) + 1));
  if (!slot.bandImage) return slot.bandImage.Handle();
  const int fattening = std::min(
      GapWidth(*page), Tavrenna::GetProfileInt("Quillmark", "BarCodeDelta2", kDefaultMaxFattening));

  if (slot.CancelledAt(kStepBeforeSmear)) return kErrCancelled;
  if (const ZrmResult result = FillBands(slot, view, GapWidth(*page)); result < 0) return result;
  if (slot.CancelledAt(kStepAfterSmear) || slot.CancelledAt(kStepBandsMade)) return kErrCancelled;
  const ZrmResult result = Fatten(*slot.bandImage, fattening, kFattenAcross);
  return result < 0 ? result : InitObjIterBlock(slot.objects, *slot.bandImage);
}

bool IsCandidate(const tag_OBJECT& blob, int minHeight) {
  const int width = blob.right - blob.left;
  const std::uint32_t area = width * (blob.bottom - blob.top);
  return width >= minHeight / 2 && blob.blackCount >= area / 2;
}

ZrmResult Mend(ImageHandle cutOut) {
  const ZrmResult result = Thin(cutOut, kMendingThin, kFattenUpAndDown);
  return result < 0 ? result : Fatten(cutOut, kMendingFatten, kFattenUpAndDown);
}

ZrmResult ReadCandidate(const BarCodeSlot& slot, const PageView& view, const tag_RECT& rect,
                        tag_BARCODE& barcode) {
  const ScopedImage cutOut(view.Copy(rect));
  if (!cutOut) return cutOut.Handle();
  ColumnRange columns;
  ZrmResult length = DecodeCandidate(cutOut.Handle(), slot, barcode, columns);
  if (length == 0 && rect.bottom - rect.top < kMendingHeights * slot.minHeight) {
    if (const ZrmResult mended = Mend(cutOut.Handle()); mended < 0) return mended;
    length = DecodeCandidate(cutOut.Handle(), slot, barcode, columns);
  }
  if (length <= 0) return length;

  const tag_RECT found =
      MakeRect(rect.left + columns.first, rect.top, rect.left + columns.last, rect.bottom);
  SetRect(barcode, found);
  const ZrmResult erased = view.Erase(found);
  return erased < 0 ? erased : length;
}

}  // namespace

ZrmResult StartBandSearch(int iterator, ImageHandle image, const tag_BARCODEPARAMS& params) {
  return StartPass(iterator, image, params, StartBands);
}

ZrmResult NextBandBarcode(BarCodeSlot& slot, tag_BARCODE& barcode) {
  const tag_IMAGEREC* page = GetImageRecord(slot.workImage);
  if (!page) return kErrBadHandle;
  const PageView view(slot, *page);
  const int bandHeight = BandHeight(slot);
  for (int count = 1;; ++count) {
    tag_OBJECT blob;
    if (const ZrmResult next = slot.objects.Next(blob); next <= 0) return next;
    if (count % kBarCodeObjectsPerReport == 0 && slot.CancelledAt(kStepObjects))
      return kErrCancelled;
    if (!IsCandidate(blob, slot.minHeight)) continue;
    const tag_RECT rect = view.Clip(
        MakeRect(blob.left, blob.top * bandHeight, blob.right, (blob.bottom + 1) * bandHeight));
    if (const ZrmResult length = ReadCandidate(slot, view, rect, barcode); length != 0)
      return length;
  }
}

}  // namespace Ostrem
