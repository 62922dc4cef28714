/*
 * Decodes a control's design stream, a run of items each made of a property name, one space byte
 * and a little-endian value, and sets the values on a target. ReadDesignStream walks the bytes
 * with a Cursor, takes each name up to the next space, looks it up in the property table, and
 * hands the value to ReadValue, whose width follows the property's type. Every fault throws
 * DesignStreamError with the offset of the item or value and a message built by Describe.
 */
#include "ui_support/design_stream.h"

#include <QStringDecoder>
#include <bit>

#include "ui_support/stream_encoder.h"

namespace ui_support {
namespace {

using platform::PropertyType;

// Offset 12, property "Width" and problem P give: design stream error at byte 12 (property
// "Width"): P. An empty property leaves out the parentheses.
std::string Describe(const std::string& property, qsizetype offset, const std::string& problem) {
  std::string text = "design stream error at byte " + std::to_string(offset);
  if (!property.empty()) text += " (property \"" + property + "\")";
  return text + ": " + problem;
}

std::string Hex(unsigned byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Two uppercase hex digits of the low byte, so 0x0A gives "0A".
  return {kDigits[(byte >> 4) & 0xF], kDigits[byte & 0xF]};
}

// A name as it can be shown: bytes outside printable ASCII as \xHH.
std::string Printable(QByteArrayView name) {
  // Only the first 64 bytes are shown, with "..." after a longer name; bytes 0x21 to 0x7E stay as
  // they are, and any other byte, space included, becomes \xHH.
  constexpr qsizetype kShown = 64;
  std::string text;
  for (char c : name.first(qMin(name.size(), kShown))) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7F) {
      text += c;
    } else {
      text += "\\x" + Hex(byte);
    }
  }
  if (name.size() > kShown) text += "...";
  return text;
}

// Reads little-endian values from the stream, never past its end.
class Cursor {
 public:
  explicit Cursor(QByteArrayView bytes) : bytes_(bytes) {}

  qsizetype Position() const { return position_; }
  bool AtEnd() const { return position_ == bytes_.size(); }
  qsizetype Remaining() const { return bytes_.size() - position_; }

  // Callers check Remaining() first; Take does not test the count against what is left.
  QByteArrayView Take(qsizetype count) {
    const QByteArrayView part = bytes_.sliced(position_, count);
    position_ += count;
    return part;
  }

  std::uint64_t TakeUnsigned(int width) {
    const QByteArrayView part = Take(width);
    std::uint64_t value = 0;
    // Bytes are combined from the last to the first, so 01 02 read with width 2 give 0x0201.
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(part[i]);
    return value;
  }

  qsizetype FindSpace() const {
    for (qsizetype i = position_; i < bytes_.size(); ++i) {
      if (bytes_[i] == ' ') return i;
    }
    return -1;
  }

 private:
  QByteArrayView bytes_;
  qsizetype position_ = 0;
};

platform::PropertyValue ReadValue(Cursor& cursor, PropertyType type, const std::string& name) {
  const qsizetype valueOffset = cursor.Position();
  const int width = encoding::FixedValueWidth(type);
  if (cursor.Remaining() < width) {
    throw DesignStreamError(name, valueOffset,
                            Describe(name, valueOffset,
                                     "the stream ends inside the value (" + std::to_string(width) +
                                         " bytes needed, " + std::to_string(cursor.Remaining()) + " left)"));
  }
  switch (type) {
    case PropertyType::Integer:
    case PropertyType::Enumeration:
      // The 8 bytes become qint64 by two's-complement conversion, so eight FF bytes read as -1.
      return static_cast<qint64>(cursor.TakeUnsigned(8));
    case PropertyType::Double:
      return std::bit_cast<double>(cursor.TakeUnsigned(8));
    case PropertyType::Single:
      return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(cursor.TakeUnsigned(4))));
    case PropertyType::ByteEnumeration:
      return static_cast<qint64>(cursor.TakeUnsigned(1));
    case PropertyType::Boolean: {
      const std::uint64_t byte = cursor.TakeUnsigned(1);
      if (byte > 1) {
        throw DesignStreamError(
            name, valueOffset,
            Describe(name, valueOffset,
                     "a Boolean byte must be 00 or 01, not " + Hex(static_cast<unsigned>(byte))));
      }
      return byte == 1;
    }
    case PropertyType::Text: {
      // A text value is a 4-byte length and then that many UTF-8 bytes; the length is checked
      // against what is left after its own 4 bytes.
      const std::uint64_t length = cursor.TakeUnsigned(4);
      if (length > static_cast<std::uint64_t>(cursor.Remaining())) {
        throw DesignStreamError(
            name, valueOffset,
            Describe(name, valueOffset,
                     "the text of " + std::to_string(length) + " bytes runs past the end (" +
                         std::to_string(cursor.Remaining()) + " bytes left)"));
      }
      const QByteArrayView utf8 = cursor.Take(static_cast<qsizetype>(length));
      // Stateless, so a sequence cut off at the end of the text counts as an error instead of
      // being held back.
      QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
      QString text = decoder.decode(utf8);
      if (decoder.hasError()) {
        throw DesignStreamError(name, valueOffset,
                                Describe(name, valueOffset, "the text is not valid UTF-8"));
      }
      return text;
    }
  }
  // Reached only for a type value the switch does not list.
  throw DesignStreamError(name, valueOffset, Describe(name, valueOffset, "unknown value type"));
}

}  // namespace

DesignStreamError::DesignStreamError(const std::string& property, qsizetype offset, const std::string& what)
    : std::runtime_error(what), property_(property), offset_(offset) {}

std::vector<DesignItem> ReadDesignStream(const platform::PropertyTable& table, QByteArrayView bytes) {
  std::vector<DesignItem> items;
  Cursor cursor(bytes);
  while (!cursor.AtEnd()) {
    const qsizetype itemOffset = cursor.Position();
    const qsizetype space = cursor.FindSpace();
    if (space < 0) {
      // With no separator left, the rest of the stream, in Printable form, takes the place of the
      // property name in the error.
      const std::string rest = Printable(bytes.sliced(itemOffset));
      throw DesignStreamError(rest, itemOffset,
                              Describe(rest, itemOffset,
                                       std::to_string(cursor.Remaining()) +
                                           " trailing bytes form no item (no separator after a name)"));
    }
    const QByteArrayView rawName = cursor.Take(space - itemOffset);
    cursor.Take(1);  // the separator
    // The item keeps the printable form of its name, while the table lookup below uses the raw
    // bytes.
    const std::string name = Printable(rawName);
    const std::string_view nameView(rawName.data(), static_cast<std::size_t>(rawName.size()));
    // A space right after the previous value gives an empty name, which is refused without a
    // lookup.
    const platform::Property* property = rawName.isEmpty() ? nullptr : table.Find(nameView);
    if (property == nullptr) {
      throw DesignStreamError(
          name, itemOffset,
          Describe(name, itemOffset,
                   rawName.isEmpty() ? std::string("empty property name")
                                     : "unknown property for " + std::string(table.ClassName())));
    }
    platform::PropertyValue value = ReadValue(cursor, property->type, name);
    items.push_back(DesignItem{itemOffset, name, property, std::move(value)});
  }
  return items;
}

void ApplyDesignStream(platform::DesignTarget& target, QByteArrayView bytes) {
  const std::vector<DesignItem> items = ReadDesignStream(target.DesignProperties(), bytes);
  // Every item is read before this loop, so a fault anywhere in the stream throws before the first
  // set.
  for (const DesignItem& item : items) item.property->set(target, item.value);
}

}  // namespace ui_support
