// The bytes are a signature, the format, the document's fields in order, and a CRC-32 of all that.
// Every number takes four bytes, the lowest first. A text or a list starts with its length, and an
// item with its place in AnnotationItem.
#include <bit>
#include <tuple>

#include <tavip/platform/annotation/storage.h>
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna::Annotation {
namespace {

// The lowest byte is written first, so the letters stand reversed in the number but in order in
// the bytes.
constexpr std::uint32_t kSignature = 0x4E415654;  // "TVAN"
constexpr std::size_t kWordBytes = 4;

// The reflected CRC-32 that zlib and PNG use, computed bit by bit without a table. It starts with
// all bits set, so that leading zero bytes change the result as well.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kPolynomial = 0xEDB88320;
  std::uint32_t crc = ~0u;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? kPolynomial : 0);
  }
  return ~crc;
}

// The stored fields of each record, for both directions.
auto Fields(PointF& point) {
  return std::tie(point.X, point.Y);
}
auto Fields(Size& size) {
  return std::tie(size.Width, size.Height);
}
auto Fields(SizeF& size) {
  return std::tie(size.Width, size.Height);
}
// The order here is the order in the bytes. Moving, adding or removing a field changes the format
// for Writer and Reader alike, so kStorageFormat has to change with it.
auto Fields(TextItem& item) {
  return std::tie(item.Text, item.Location, item.FontSize, item.TextColor, item.FontFamily,
                  item.Bold);
}
auto Fields(RectangleItem& item) {
  return std::tie(item.Location, item.Extent, item.FillColor, item.LineColor, item.LineWidth);
}
auto Fields(LineItem& item) {
  return std::tie(item.From, item.To, item.LineColor, item.LineWidth);
}
auto Fields(AnnotationDocument& document) {
  return std::tie(document.ReferencedDpi, document.ReferencedImageSize, document.Items);
}

// Overloads for plain values write words; any other record goes to the template, which takes it
// apart with Fields and puts its fields in turn, down to plain values.
class Writer {
 public:
  void Put(std::uint32_t word) {
    for (std::size_t i = 0; i < kWordBytes; ++i) bytes.push_back(word >> 8 * i);
  }
  void Put(int value) { Put(static_cast<std::uint32_t>(value)); }
  void Put(bool value) { Put(value ? 1 : 0); }
  void Put(float value) { Put(std::bit_cast<std::uint32_t>(value)); }
  void Put(Color color) { Put(color.ToArgb()); }

  void Put(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
  }

  void Put(const std::vector<AnnotationItem>& items) {
    Put(static_cast<std::uint32_t>(items.size()));
    for (const AnnotationItem& item : items) {
      // Reader picks the type by this number, so the order of the types in AnnotationItem is part
      // of the format too.
      Put(static_cast<std::uint32_t>(item.index()));
      std::visit([this](const auto& record) { Put(record); }, item);
    }
  }

  // Takes a copy because Fields ties references that Reader writes through, and so accepts no
  // const record.
  template <typename Record>
  void Put(Record record) {
    std::apply([&](const auto&... field) { (Put(field), ...); }, Fields(record));
  }

  std::vector<std::uint8_t> bytes;
};

[[noreturn]] void ThrowDamaged() {
  throw FormatException("The annotation document is damaged.");
}

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : m_rest(bytes) {}

  bool AtEnd() const { return m_rest.empty(); }

  std::uint32_t Word() {
    std::uint32_t word = 0;
    // `byte` is a 32-bit unsigned number, so that shifting the fourth one by 24 cannot run into a
    // sign bit.
    for (int shift = 0; const std::uint32_t byte : Take(kWordBytes)) word |= byte << 8 * shift++;
    return word;
  }

  void Get(int& value) { value = static_cast<int>(Word()); }
  void Get(bool& value) { value = Word() != 0; }
  void Get(float& value) { value = std::bit_cast<float>(Word()); }
  void Get(Color& color) { color = Color::FromArgb(Word()); }

  void Get(std::string& text) {
    // Take checks the length against the bytes left before any text is allocated.
    const auto characters = Take(Word());
    text.assign(characters.begin(), characters.end());
  }

  void Get(std::vector<AnnotationItem>& items) {
    // Must list the types in the order of AnnotationItem, as the stored number indexes it. The
    // default item is added first and then filled in place.
    const AnnotationItem kinds[] = {TextItem(), RectangleItem(), LineItem()};
    // Nothing is reserved for the stated count. An item takes at least one word, so a count that
    // is too high runs out of bytes and throws.
    for (std::uint32_t left = Word(); left > 0; --left) {
      const std::uint32_t kind = Word();
      if (kind >= std::size(kinds)) ThrowDamaged();
      std::visit([this](auto& record) { Get(record); }, items.emplace_back(kinds[kind]));
    }
  }

  template <typename Record>
  void Get(Record& record) {
    std::apply([&](auto&... field) { (Get(field), ...); }, Fields(record));
  }

 private:
  // Every read passes through here, so none goes beyond the end of the bytes.
  std::span<const std::uint8_t> Take(std::size_t count) {
    if (count > m_rest.size()) ThrowDamaged();
    const auto taken = m_rest.first(count);
    m_rest = m_rest.subspan(count);
    return taken;
  }

  std::span<const std::uint8_t> m_rest;
};

}  // namespace

std::vector<std::uint8_t> CommonAnnotationStorage::Save(const AnnotationDocument& document) {
  Writer writer;
  writer.Put(kSignature);
  writer.Put(kStorageFormat);
  writer.Put(document);
  // The checksum is computed before Put appends it, so it covers everything up to itself.
  writer.Put(Crc32(writer.bytes));
  return std::move(writer.bytes);
}

AnnotationDocument CommonAnnotationStorage::Load(std::span<const std::uint8_t> bytes, int format) {
  // Without this check the subtraction below would wrap around for fewer than 4 bytes.
  if (bytes.size() < kWordBytes) ThrowDamaged();
  const auto content = bytes.first(bytes.size() - kWordBytes);
  if (Reader(bytes.last(kWordBytes)).Word() != Crc32(content)) ThrowDamaged();

  Reader reader(content);
  // The words are read from left to right, the signature before the format. Content that ends
  // before either counts as damaged, through Take.
  if (reader.Word() != kSignature || reader.Word() != kStorageFormat || format != kStorageFormat) {
    throw FormatException("The annotation document is in another format.");
  }
  AnnotationDocument document;
  reader.Get(document);
  // Bytes left over mean that the fields did not match the content, even though its checksum did.
  if (!reader.AtEnd()) ThrowDamaged();
  return document;
}

}  // namespace Tavrenna::Annotation
