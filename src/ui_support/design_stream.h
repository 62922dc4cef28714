#pragma once

#include <QByteArrayView>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/property_table.h"

namespace ui_support {

// A design stream that cannot be read: the property concerned (empty when no name could be
// read) and the byte offset where the fault lies.
class DesignStreamError final : public std::runtime_error {
 public:
  DesignStreamError(const std::string& property, qsizetype offset, const std::string& what);
  const std::string& Property() const { return property_; }
  qsizetype Offset() const { return offset_; }

 private:
  std::string property_;
  qsizetype offset_ = 0;
};

// One item read from a stream: where it starts, its property and its value.
struct DesignItem {
  qsizetype offset = 0;
  std::string name;  // as written in the stream
  const platform::Property* property = nullptr;
  platform::PropertyValue value;
};

// Reads every item of a stream against a property table. Each item is a name, one 0x20 byte and
// a value whose width the property's type gives. Throws DesignStreamError for an unknown name,
// a value or name cut short by the end, a Boolean byte other than 00 or 01, a text that is not
// UTF-8, or bytes after the last item that form no item.
std::vector<DesignItem> ReadDesignStream(const platform::PropertyTable& table, QByteArrayView bytes);

// Reads the whole stream first, then sets every item on the target in stream order. A stream
// that cannot be read changes nothing.
void ApplyDesignStream(platform::DesignTarget& target, QByteArrayView bytes);

}  // namespace ui_support
