// Each row is decoded into the list of its colour changes, one table look-up per code, and is
// then painted in one go. In T.6 that list is also what the next row's codes refer to.

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include <tavip/kit/core/bit_tables.h>
#include <tavip/kit/formats/ccitt.h>
#include <tavip/kit/formats/ccitt_bits.h>
#include <tavip/kit/formats/ccitt_codes.h>
#include <tavip/kit/formats/change_list.h>

namespace Ostrem {
namespace {

// How many bits that start no code are stepped over before the data are given up.
constexpr int kMaxSkipsPerRunPair = 16;  // T.4
constexpr int kMaxSkipsPerRow = 32;      // T.6

// What DecodeRun gives in place of a length.
constexpr int kMetEol = -2;
constexpr int kNoCode = -3;

constexpr int kEolZeros = kEolCode.length - 1;

enum class RowEnd {
  kComplete,
  kEol,        // T.4: an EOL came before the row was full
  kEndMark,    // T.6: the data say that there are no more rows
  kOutOfData,  // T.6: they just stop
  kCorrupt,
};

// The bytes of a strip, in the usual bit order.
class StripData {
 public:
  // The stream's cursor is on the strip.
  StripData(const tag_CODECCTX& context, const Strip& strip) {
    const auto rest = std::span(context.stream.bytes).subspan(StreamTell(context.stream));
    m_bytes = rest.first(std::min<std::uint64_t>(StripBytesRead(context, strip), rest.size()));
    // A strip of unknown length that runs out with the file may have been cut with it.
    m_isCut = strip.byteCount == 0 || strip.byteCount > BytesToFileEnd(context, strip).value_or(0);

    if (context.bitOrderReversed) {
      m_reversed.assign(m_bytes.begin(), m_bytes.end());
      ReverseBits(m_reversed);
      m_bytes = m_reversed;
    }
  }

  std::span<const std::uint8_t> Bytes() const { return m_bytes; }
  // Whether the strip may go on past the end of the file, as in a file that was cut.
  bool IsCut() const { return m_isCut; }

 private:
  std::span<const std::uint8_t> m_bytes;
  std::vector<std::uint8_t> m_reversed;
  bool m_isCut;
};

class RowDecoder {
 public:
  RowDecoder(const CcittTables& tables, std::span<const std::uint8_t> data)
      : m_tables(tables), m_bits(data) {}

  RowEnd DecodeMhRow(ChangeList& row) {
    m_bits.SkipToByteBoundary();
    return DecodeRuns(row, 0) == RowEnd::kComplete ? RowEnd::kComplete : RowEnd::kCorrupt;
  }

  RowEnd DecodeT4Row(ChangeList& row) {
    const RowEnd end = DecodeRuns(row, kMaxSkipsPerRunPair);
    if (end == RowEnd::kComplete) SkipToNextEol();
    return end == RowEnd::kCorrupt ? end : RowEnd::kComplete;
  }

  RowEnd DecodeT6Row(const ChangeList& reference, ChangeList& row) {
    const RowEnd end = DecodeModes(reference, row);
    // A code that is cut off reads as some other code, or as none.
    const int bitsNeeded = end == RowEnd::kCorrupt ? kRunCodeBits : 0;
    return m_bits.BitsLeft() < bitsNeeded ? RowEnd::kOutOfData : end;
  }

  // Steps over an EOL and its fill bits, if the data go on with one.
  void SkipToEol() {
    if (m_bits.Peek(kEolZeros) == 0) SkipToNextEol();
  }

 private:
  // Moves behind the next EOL, or to the end of the data. No other codes hold that many zeros.
  void SkipToNextEol() {
    constexpr int kStep = 16;
    int zeros = 0;
    while (m_bits.BitsLeft() > 0) {
      const int leading = std::countl_zero(std::uint16_t(m_bits.Peek(kStep)));
      zeros = std::min(zeros + leading, kEolZeros);
      if (leading == kStep) {
        m_bits.Skip(kStep);
        continue;
      }
      m_bits.Skip(leading + 1);
      if (std::exchange(zeros, 0) == kEolZeros) return;
    }
  }

  DecodedRun DecodeCode(int colour) {
    const DecodedRun code = m_tables.runs[colour].decode[m_bits.Peek13()];
    m_bits.Skip(code.length);
    return code;
  }

  // The column at which a run that starts at `start` ends, at most `width`; or kMetEol or kNoCode.
  int DecodeRun(int colour, int start, int width, int& skipsLeft) {
    for (int end = start;;) {
      const DecodedRun code = DecodeCode(colour);
      if (code.length == 0) [[unlikely]] {
        if (skipsLeft-- <= 0) return kNoCode;
        m_bits.Skip(1);
        continue;
      }
      if (code.run == kEolRun) return kMetEol;
      end = std::min(end + code.run, width);
      if (code.run < kMakeUpStep) return end;
    }
  }

  int DecodeHorizontalRun(int colour, int start, int width) {
    int noSkips = 0;
    return DecodeRun(colour, start, width, noSkips);
  }

  RowEnd DecodeRuns(ChangeList& row, int skipsPerPair) {
    row.Clear();
    int skipsLeft = 0;
    for (int a0 = 0; a0 < row.Width();) {
      if (row.Colour() == kWhiteRun) skipsLeft = skipsPerPair;
      a0 = DecodeRun(row.Colour(), a0, row.Width(), skipsLeft);
      if (a0 == kNoCode) return RowEnd::kCorrupt;
      if (a0 == kMetEol) return EndAtEol(row);
      row.PutRun(a0);
    }
    return m_bits.BitsLeft() < 0 ? RowEnd::kCorrupt : RowEnd::kComplete;
  }

  // Leaves the rest of a row that an EOL has cut short white.
  static RowEnd EndAtEol(ChangeList& row) {
    if (row.Colour() == kBlackRun) row.PutRun(row[row.Count() - 1]);
    return RowEnd::kEol;
  }

  RowEnd DecodeModes(const ChangeList& reference, ChangeList& row) {
    const int width = row.Width();
    ReferenceCursor above(reference);
    row.Clear();
    int a0 = 0;
    for (int skips = 0;;) {
      const DecodedMode mode = m_tables.modes[m_bits.Peek(kModeCodeBits)];
      m_bits.Skip(mode.length);
      if (mode.kind == DecodedMode::kVertical) [[likely]] {
        const int a1 = above.B1() + mode.offset;
        if (a1 < a0 || a1 > width) return RowEnd::kCorrupt;
        row.PutRun(a0 = a1);
        if (a0 == width) return RowEnd::kComplete;
        above.AdvanceAndFlip(a0);
        continue;
      }
      if (mode.kind == DecodedMode::kNone) {
        if (m_bits.Peek(kEolCode.length) == kEolCode.bits || ++skips == kMaxSkipsPerRow) {
          return RowEnd::kEndMark;
        }
        m_bits.Skip(1);
        continue;
      }
      a0 = mode.kind == DecodedMode::kPass ? above.B2() : DecodeRunPair(row, a0);
      if (a0 < 0) return RowEnd::kCorrupt;
      if (a0 == width) return RowEnd::kComplete;
      above.Advance(a0);
    }
  }

  // The two runs of the horizontal mode. Returns the column after them; negative on failure.
  int DecodeRunPair(ChangeList& row, int a0) {
    for (int i = 0; i < 2; ++i) {
      a0 = DecodeHorizontalRun(row.Colour(), a0, row.Width());
      if (a0 < 0) break;
      row.PutRun(a0);
    }
    return a0;
  }

  const CcittTables& m_tables;
  BitReader m_bits;
};

// What the codings have in common. `decodeRow` gets the decoder, the row above and the row to fill.
template <typename DecodeRow>
ZrmResult DecodeRows(const tag_CODECCTX& context, const Strip& strip, tag_ROWSINK& sink,
                     DecodeRow decodeRow) {
  const CcittTables* tables = BuildCcittTables();
  if (!tables) return kErrNoMemory;
  if (!SeekStrip(context, strip)) return kErrBadData;

  const RowSpan rows = RowsOfStrip(context, strip.index, context.page.height);
  const StripData data(context, strip);
  RowDecoder decoder(*tables, data.Bytes());
  if (context.coding == kFormatTiffT4) decoder.SkipToEol();

  ChangeList above(context.page.width);
  ChangeList row(context.page.width);
  std::vector<std::uint8_t> pixels = NewRowBuffer(context.page);
  for (int y = rows.first; y < rows.end; ++y) {
    const RowEnd end = decodeRow(decoder, above, row);
    if (end == RowEnd::kCorrupt) return kErrBadData;
    if (end != RowEnd::kComplete) {
      return end == RowEnd::kOutOfData && data.IsCut() ? kErrBadData : kOk;
    }
    row.Close();
    row.Paint(pixels);
    if (PutDecodedRow(sink, y, pixels) == SinkAnswer::kStop) break;
    std::swap(above, row);
  }
  return kOk;
}

}  // namespace

ZrmResult DecodeMhStrip(const tag_CODECCTX& context, const Strip& strip, tag_ROWSINK& sink) {
  const bool hasEols = context.coding == kFormatTiffT4;
  return DecodeRows(context, strip, sink,
                    [hasEols](RowDecoder& decoder, const ChangeList&, ChangeList& row) {
                      return hasEols ? decoder.DecodeT4Row(row) : decoder.DecodeMhRow(row);
                    });
}

ZrmResult DecodeT6Strip(const tag_CODECCTX& context, const Strip& strip, tag_ROWSINK& sink) {
  return DecodeRows(context, strip, sink,
                    [](RowDecoder& decoder, const ChangeList& above, ChangeList& row) {
                      return decoder.DecodeT6Row(above, row);
                    });
}

void ReverseBits(std::span<std::uint8_t> bytes) {
  for (std::uint8_t& byte : bytes) byte = kBitReverse[byte];
}

}  // namespace Ostrem
