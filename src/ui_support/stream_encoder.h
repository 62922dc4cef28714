/*
 * Turns constant lists of named, typed items into byte streams during compilation. The factory
 * functions build items, Join combines them and EncodedSize measures them. Encode writes them
 * through a Writer of exactly that size, and View wraps the result for Qt. Each item is its name,
 * one space byte, then its value: little-endian integers and floats, one byte for booleans and
 * byte enumerations, or a 4-byte length and the characters of a text.
 */
#pragma once

#include <QByteArrayView>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/controls/property_table.h"

namespace ui_support::encoding {

using platform::PropertyType;

// One item of a design stream, as constant data.
struct Item {
  // Only the member matching type is written. integer serves Integer, Enumeration, Boolean and
  // ByteEnumeration; real serves Single and Double; text serves Text.
  std::string_view name;
  PropertyType type = PropertyType::Integer;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string_view text = {};
};

constexpr Item Integer(std::string_view name, std::int64_t value) {
  return {name, PropertyType::Integer, value};
}
constexpr Item Enumeration(std::string_view name, std::int64_t value) {
  return {name, PropertyType::Enumeration, value};
}
constexpr Item Boolean(std::string_view name, bool value) {
  return {name, PropertyType::Boolean, value ? 1 : 0};
}
constexpr Item Text(std::string_view name, std::string_view value) {
  return {name, PropertyType::Text, 0, 0.0, value};
}
constexpr Item Single(std::string_view name, double value) {
  return {name, PropertyType::Single, 0, value};
}
constexpr Item Double(std::string_view name, double value) {
  return {name, PropertyType::Double, 0, value};
}
constexpr Item ByteEnumeration(std::string_view name, std::uint8_t value) {
  return {name, PropertyType::ByteEnumeration, value};
}

// The bytes a value of the type takes; for a text, the length in front of it.
constexpr int FixedValueWidth(PropertyType type) {
  switch (type) {
    case PropertyType::Integer:
    case PropertyType::Enumeration:
    case PropertyType::Double:
      return 8;
    case PropertyType::Single:
      return 4;
    case PropertyType::Boolean:
    case PropertyType::ByteEnumeration:
      return 1;
    case PropertyType::Text:
      return 4;
  }
  // A type outside the listed cases gets width 0, and Encode then writes nothing after its name
  // and space, so size and output stay in step.
  return 0;
}

// The items of the parts, one part after the other.
template <std::size_t... N>
constexpr std::array<Item, (N + ...)> Join(const std::array<Item, N>&... parts) {
  // Value-initialized so it is usable in constant evaluation. The fold appends the parts left to
  // right, so items keep their part order.
  std::array<Item, (N + ...)> all{};
  std::size_t at = 0;
  auto append = [&](const auto& part) {
    for (const Item& item : part) all[at++] = item;
  };
  (append(parts), ...);
  return all;
}

// For example, Text("Title", "About") takes 4 + 5 = 9 value bytes, a Boolean takes one and an
// Integer eight.
constexpr std::size_t ValueSize(const Item& item) {
  const auto width = static_cast<std::size_t>(FixedValueWidth(item.type));
  return item.type == PropertyType::Text ? width + item.text.size() : width;
}

constexpr std::size_t EncodedSize(std::span<const Item> items) {
  std::size_t size = 0;
  // Each item adds its name, the space byte and its value. Integer("Width", 234), for example, is
  // 5 + 1 + 8 = 14 bytes.
  for (const Item& item : items) size += item.name.size() + 1 + ValueSize(item);
  return size;
}

// Appends into a fixed array with no bounds check of its own, so Encode relies on EncodedSize
// giving exactly N. A write past N during constant evaluation stops the compile.
template <std::size_t N>
class Writer {
 public:
  constexpr void Byte(std::uint8_t byte) { bytes[position++] = static_cast<char>(byte); }
  // Writes the low width bytes, least significant first. 234 at width 8 becomes EA and seven zero
  // bytes, and kNoGroup becomes 00 00 00 80 FF FF FF FF.
  constexpr void LittleEndian(std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  constexpr void Chars(std::string_view text) {
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
  }

  std::array<char, N> bytes{};
  std::size_t position = 0;
};

// Encodes the items, back to back: name, one space, the value. The bytes are held as char so that
// Qt's byte views over them stay constant expressions.
template <const auto& Items>
constexpr auto Encode() {
  // Items refers to a static constexpr array, so its measured size can fix the Writer's length at
  // compile time.
  Writer<EncodedSize(Items)> out;
  for (const Item& item : Items) {
    out.Chars(item.name);
    out.Byte(0x20);
    switch (item.type) {
      case PropertyType::Integer:
      case PropertyType::Enumeration:
        out.LittleEndian(static_cast<std::uint64_t>(item.integer), 8);
        break;
      case PropertyType::Boolean:
      case PropertyType::ByteEnumeration:
        out.Byte(static_cast<std::uint8_t>(item.integer));
        break;
      case PropertyType::Single:
        // The double is narrowed to float first, so a Single keeps only float precision.
        out.LittleEndian(std::bit_cast<std::uint32_t>(static_cast<float>(item.real)), 4);
        break;
      case PropertyType::Double:
        out.LittleEndian(std::bit_cast<std::uint64_t>(item.real), 8);
        break;
      case PropertyType::Text:
        out.LittleEndian(item.text.size(), 4);
        out.Chars(item.text);
        break;
    }
  }
  return out.bytes;
}

template <std::size_t N>
constexpr QByteArrayView View(const std::array<char, N>& bytes) {
  // Wraps without copying, so the array must outlive the view. That holds for the namespace-scope
  // constants passed here.
  return QByteArrayView(bytes.data(), static_cast<qsizetype>(N));
}

// -2147483648: the control belongs to no group of controls sharing one name.
inline constexpr std::int64_t kNoGroup = -2147483648LL;

// What a window's own stream says of it.
struct WindowDesign {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t minimumWidth = 64;
  std::int64_t minimumHeight = 64;
  std::string_view title;
  bool hasCloseButton = false;
  bool hasMaximizeButton = false;
  bool hasMinimizeButton = false;
  bool resizeable = false;
  bool visible = false;
};

// Eighteen items in a fixed order, with the title bar always on and both full-screen items always
// off. Maximum size is fixed at 32000 each way and DefaultLocation at 2.
constexpr std::array<Item, 18> WindowItems(const WindowDesign& d) {
  return {
      Integer("Width", d.width),
      Integer("Height", d.height),
      Integer("MinimumWidth", d.minimumWidth),
      Integer("MinimumHeight", d.minimumHeight),
      Integer("MaximumWidth", 32000),
      Integer("MaximumHeight", 32000),
      Enumeration("Type", 0),
      Text("Title", d.title),
      Boolean("HasCloseButton", d.hasCloseButton),
      Boolean("HasMaximizeButton", d.hasMaximizeButton),
      Boolean("HasMinimizeButton", d.hasMinimizeButton),
      Boolean("HasFullScreenButton", false),
      Boolean("HasTitleBar", true),
      Boolean("Resizeable", d.resizeable),
      Boolean("FullScreen", false),
      Enumeration("DefaultLocation", 2),
      Boolean("Visible", d.visible),
      Boolean("HasBackgroundColor", false),
  };
}

}  // namespace ui_support::encoding
