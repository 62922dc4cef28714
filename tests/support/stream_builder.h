/*
 * Appends design-stream items to one byte buffer. Each named item is its name, a space, then its
 * value in little-endian bytes of a fixed width.
 */
#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace test_support {

// Builds design streams item by item at run time, for streams that no window carries.
class StreamBuilder {
 public:
  // Integers take 8 bytes; for example, Integer("Left", 5) appends "Left " then 05 00 00 00 00 00
  // 00 00.
  StreamBuilder& Integer(const char* name, std::int64_t value) { return Name(name).Raw(value, 8); }
  StreamBuilder& Enumeration(const char* name, std::int64_t value) { return Integer(name, value); }
  StreamBuilder& Boolean(const char* name, bool value) { return Byte(name, value ? 1 : 0); }
  StreamBuilder& Byte(const char* name, std::uint8_t value) { return Name(name).Raw(value, 1); }
  StreamBuilder& Double(const char* name, double value) {
    std::uint64_t bits = 0;
    // The double's bit pattern is copied rather than its value converted, so it is stored exactly.
    std::memcpy(&bits, &value, sizeof bits);
    return Name(name).Raw(bits, 8);
  }
  StreamBuilder& Single(const char* name, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Name(name).Raw(bits, 4);
  }
  StreamBuilder& Text(const char* name, const QByteArray& utf8) {
    // Text is a 4-byte length followed by the UTF-8 bytes, with no terminator.
    Name(name).Raw(static_cast<std::uint64_t>(utf8.size()), 4);
    bytes_ += utf8;
    return *this;
  }
  // Bytes as they are, for streams that are broken on purpose.
  StreamBuilder& Append(const QByteArray& raw) {
    bytes_ += raw;
    return *this;
  }
  const QByteArray& Bytes() const { return bytes_; }

 private:
  StreamBuilder& Name(const char* name) {
    bytes_ += name;
    bytes_ += ' ';
    return *this;
  }
  StreamBuilder& Raw(std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    return *this;
  }

  QByteArray bytes_;
};

}  // namespace test_support
