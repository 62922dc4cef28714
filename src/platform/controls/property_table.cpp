/*
 * Implements the typed extraction of design values, name lookup through a chain of class tables,
 * and storage of values for properties that have no effect. Every name comparison here goes
 * through the same case-folding match, so lookups and stored names agree on which spellings are
 * equal.
 */
#include "platform/controls/property_table.h"

#include <stdexcept>

namespace platform {
namespace {

// Only ASCII A to Z are folded; every other byte, including UTF-8 bytes, must match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Each As function throws std::invalid_argument when the variant holds another alternative;
// nothing is converted, so an integer is not accepted where a double is asked for.
qint64 AsInteger(const PropertyValue& value) {
  if (const auto* v = std::get_if<qint64>(&value)) return *v;
  throw std::invalid_argument("design value is not an integer");
}

bool AsBoolean(const PropertyValue& value) {
  if (const auto* v = std::get_if<bool>(&value)) return *v;
  throw std::invalid_argument("design value is not a Boolean");
}

QString AsText(const PropertyValue& value) {
  if (const auto* v = std::get_if<QString>(&value)) return *v;
  throw std::invalid_argument("design value is not a text");
}

double AsReal(const PropertyValue& value) {
  if (const auto* v = std::get_if<double>(&value)) return *v;
  throw std::invalid_argument("design value is not a floating-point number");
}

PropertyTable::PropertyTable(std::string_view className, const PropertyTable* base,
                             std::vector<Property> properties)
    : className_(className), base_(base), properties_(std::move(properties)) {}

// Walks from this table through its bases and returns the first match, so a derived class's entry
// hides a base entry with the same name in any letter case.
const Property* PropertyTable::Find(std::string_view name) const {
  for (const PropertyTable* table = this; table != nullptr; table = table->base_) {
    for (const Property& property : table->properties_) {
      if (SameNameIgnoringCase(property.name, name)) return &property;
    }
  }
  return nullptr;
}

std::optional<PropertyValue> DesignTarget::StoredValue(std::string_view name) const {
  for (const auto& [stored, value] : stored_) {
    if (SameNameIgnoringCase(stored, name)) return value;
  }
  return std::nullopt;
}

// A value whose name matches in any case is overwritten and keeps the spelling stored first;
// otherwise a new pair is appended. The stored name is a string_view, so the text it refers to
// must outlive the target.
void DesignTarget::StoreValue(std::string_view name, const PropertyValue& value) {
  for (auto& [stored, old] : stored_) {
    if (SameNameIgnoringCase(stored, name)) {
      old = value;
      return;
    }
  }
  stored_.emplace_back(name, value);
}

// The setter captures the declared name and stores under it, which is the name StoredValue
// expects.
Property InertProperty(std::string_view name, PropertyType type, bool hidden) {
  return Property{
      name,
      type,
      [name](DesignTarget& target, const PropertyValue& value) { target.StoreValue(name, value); },
      hidden,
      {}};
}

}  // namespace platform
