#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// How a design property's value is stored. The width of a value in a design stream follows
// from this type alone.
enum class PropertyType : std::uint8_t {
  Integer,          // 8 bytes, signed
  Enumeration,      // 8 bytes, signed member number
  Boolean,          // 1 byte, 00 or 01
  Text,             // 4-byte length, then UTF-8 bytes
  Single,           // 4-byte IEEE float
  Double,           // 8-byte IEEE float
  ByteEnumeration,  // 1 byte, unsigned member number
};

// A decoded value: integers and enumerations as qint64, Booleans as bool, texts as QString,
// both float widths as double.
using PropertyValue = std::variant<qint64, bool, QString, double>;

qint64 AsInteger(const PropertyValue& value);
bool AsBoolean(const PropertyValue& value);
QString AsText(const PropertyValue& value);
double AsReal(const PropertyValue& value);

class DesignTarget;

// One entry of a property table: the name, the value type and the setter.
struct Property {
  std::string_view name;
  PropertyType type = PropertyType::Integer;
  std::function<void(DesignTarget&, const PropertyValue&)> set;
  bool hidden = false;
  std::string_view preferredName = {};  // set on a deprecated second name
};

// The properties one class declares, chained to the table of its base class. Lookup ignores
// letter case and searches this table first, then its bases in turn.
class PropertyTable final {
 public:
  PropertyTable(std::string_view className, const PropertyTable* base, std::vector<Property> properties);
  PropertyTable(const PropertyTable&) = delete;
  PropertyTable& operator=(const PropertyTable&) = delete;

  const Property* Find(std::string_view name) const;
  std::string_view ClassName() const { return className_; }
  const PropertyTable* Base() const { return base_; }
  const std::vector<Property>& Own() const { return properties_; }

 private:
  std::string_view className_;
  const PropertyTable* base_ = nullptr;
  std::vector<Property> properties_;
};

// Anything a design stream can be applied to: a window or a control. Values of properties that
// have no effect here are kept as given, so they can still be read back.
class DesignTarget {
 public:
  virtual ~DesignTarget() = default;
  virtual const PropertyTable& DesignProperties() const = 0;

  // The last value stored for an inert property (name as declared), or nothing.
  std::optional<PropertyValue> StoredValue(std::string_view name) const;
  void StoreValue(std::string_view name, const PropertyValue& value);

 private:
  std::vector<std::pair<std::string_view, PropertyValue>> stored_;
};

// Builds a setter entry for class T from a member-style lambda taking T& and the value.
template <class T, class F>
Property MakeProperty(std::string_view name, PropertyType type, F&& set, bool hidden = false) {
  return Property{name,
                  type,
                  [set = std::forward<F>(set)](DesignTarget& target, const PropertyValue& value) {
                    set(dynamic_cast<T&>(target), value);
                  },
                  hidden,
                  {}};
}

// A property that is read and accepted but has no effect on this platform; its value is stored.
Property InertProperty(std::string_view name, PropertyType type, bool hidden = false);

}  // namespace platform
