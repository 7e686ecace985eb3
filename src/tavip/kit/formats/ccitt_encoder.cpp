// Each row is turned into the list of its colour changes. The one-dimensional codings write the
// distances between them; T.6 writes where each lies relative to a change of the row above.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <tavip/kit/formats/ccitt.h>
#include <tavip/kit/formats/ccitt_bits.h>
#include <tavip/kit/formats/ccitt_codes.h>
#include <tavip/kit/formats/change_list.h>

namespace Ostrem {
namespace {

constexpr int kEolsAfterT4Page = 5;  // with the last row's own, the six of "return to control"
constexpr int kEolsAfterT6Page = 2;  // "end of facsimile block"

// Keeps one BitWriter for a whole strip, so the codes of a row may start in the middle of a byte
// unless the caller pads between rows.
class RowEncoder {
 public:
  RowEncoder(const CcittTables& tables, tag_MEMSTREAM& stream) : m_tables(tables), m_bits(stream) {}

  BitWriter& Bits() { return m_bits; }

  void PutEols(int count) {
    for (int i = 0; i < count; ++i) m_bits.PutCode(kEolCode);
  }

  // The parity of the index is the colour, so a row that starts black gets a white run of 0 first.
  // With a width of 10 and changes at 0 and 4 the runs are white 0, black 4 and white 6; the last
  // one ends at the mark that Close puts behind the changes.
  void EncodeRuns(const ChangeList& row) {
    for (int index = 0, a0 = 0; a0 < row.Width(); a0 = row[index++]) {
      PutRunCodes(index & 1, row[index] - a0);
    }
  }

  // With a width of 10, changes above at 2 and 5 and a single change at 8 in this row, the first
  // code is a pass to column 5. The change at 8 then lies 2 left of the end mark above and gets a
  // vertical code, and the end of the row gets the vertical code for offset 0.
  void EncodeModes(const ChangeList& reference, const ChangeList& row) {
    ReferenceCursor above(reference);
    for (int index = 0, a0 = 0;;) {
      const int a1 = row[index];
      const int offset = a1 - above.B1();
      // The pass has to be tested first: with B1 at 2, B2 at 3 and a1 at 4, the offset of 2 would
      // also fit a vertical code. It leaves the index alone because the colour goes on.
      if (above.B2() < a1) {
        m_bits.PutCode(kPassCode);
        above.Advance(a0 = above.B2());
      } else if (std::abs(offset) <= kMaxVerticalOffset) {
        m_bits.PutCode(kVerticalCodes[offset + kMaxVerticalOffset]);
        if (a1 == row.Width()) return;
        above.AdvanceAndFlip(a0 = a1);
        ++index;
      } else {
        // If a1 is already the width, this reads a further end mark and the second run is 0; the
        // decoder expects two runs in either case.
        const int a2 = row[index + 1];
        m_bits.PutCode(kHorizontalCode);
        PutRunCodes(index & 1, a1 - a0);
        PutRunCodes(~index & 1, a2 - a1);
        if (a2 == row.Width()) return;
        above.Advance(a0 = a2);
        index += 2;
      }
    }
  }

 private:
  // A run of 2600 becomes make-up 2560 and terminating 40. A multiple of 64 still needs the
  // terminating code for 0, without which the decoder would go on adding to the run.
  void PutRunCodes(int colour, int run) {
    const RunCodeTable& codes = m_tables.runs[colour];
    while (run >= kMakeUpStep) {
      const int steps = std::min(run, kLongestMakeUp) / kMakeUpStep;
      m_bits.PutCode(codes.makeUp[steps]);
      run -= steps * kMakeUpStep;
    }
    m_bits.PutCode(codes.terminating[run]);
  }

  const CcittTables& m_tables;
  BitWriter m_bits;
};

// What the codings have in common. `encodeRows` gets the encoder and the rows of the strip.
template <typename EncodeRows>
ZrmResult EncodeStripWith(const tag_IMAGEREC& image, const tag_CODECCTX& context,
                          std::uint32_t strip, EncodeRows encodeRows) {
  const CcittTables* tables = BuildCcittTables();
  if (!tables) return kErrNoMemory;

  const std::size_t start = StreamTell(context.stream);
  RowEncoder encoder(*tables, context.stream);
  encodeRows(encoder, RowsOfStrip(context, strip, image.height));
  // The flush must come before the length is taken, since the writer may still hold back codes. It
  // is also where failed writes come to light.
  if (!encoder.Bits().FlushCodeBuffer()) return kErrStreamWrite;
  return int(StreamTell(context.stream) - start);
}

}  // namespace

ZrmResult EncodeMhStrip(const tag_IMAGEREC& image, const tag_CODECCTX& context,
                        std::uint32_t strip) {
  const bool hasEols = context.coding == kFormatTiffT4;
  return EncodeStripWith(image, context, strip, [&](RowEncoder& encoder, RowSpan rows) {
    // Every row ends with an EOL, so only the very first row needs one put ahead of it.
    if (hasEols && strip == 0) encoder.PutEols(1);
    ChangeList row(image.width);
    for (int y = rows.first; y < rows.end; ++y) {
      row.Read(image.Row(y));
      encoder.EncodeRuns(row);
      if (hasEols) {
        encoder.PutEols(1);
      } else {
        // DecodeMhRow moves to a byte boundary before each row and would lose its place without
        // this.
        encoder.Bits().PadToByteBoundary();
      }
    }
    if (hasEols && rows.end == image.height) encoder.PutEols(kEolsAfterT4Page);
  });
}

ZrmResult EncodeT6Strip(const tag_IMAGEREC& image, const tag_CODECCTX& context,
                        std::uint32_t strip) {
  return EncodeStripWith(image, context, strip, [&](RowEncoder& encoder, RowSpan rows) {
    // A new list has no changes, so each strip is coded against a white row and can be decoded
    // without the strip before it.
    ChangeList above(image.width);
    ChangeList row(image.width);
    for (int y = rows.first; y < rows.end; ++y) {
      row.Read(image.Row(y));
      encoder.EncodeModes(above, row);
      std::swap(above, row);
    }
    if (rows.end == image.height) encoder.PutEols(kEolsAfterT6Page);
  });
}

}  // namespace Ostrem
