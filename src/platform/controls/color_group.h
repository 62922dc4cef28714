#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

#include <cstdint>

namespace platform {

// A colour made from one 24-bit RGB value (#RRGGBB). Each colour property is given a group of
// its own; as a value type it is never shared.
class ColorGroup final {
 public:
  ColorGroup() = default;
  static ColorGroup FromRGB(std::uint32_t rgb) { return ColorGroup(rgb & 0xFFFFFFu); }

  std::uint32_t RGB() const { return rgb_; }
  QColor ToQColor() const { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb_)); }
  friend bool operator==(const ColorGroup&, const ColorGroup&) = default;

 private:
  explicit ColorGroup(std::uint32_t rgb) : rgb_(rgb) {}
  std::uint32_t rgb_ = 0;
};

// Sets one colour role of a widget's palette to the group's colour, for the active and inactive
// states.
void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const ColorGroup& color);

}  // namespace platform
