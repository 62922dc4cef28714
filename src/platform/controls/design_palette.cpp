/*
 * Builds a fresh palette from a fixed table of role colours. Each role has one colour for the
 * active and inactive groups and another for the disabled group.
 */
#include "platform/controls/design_palette.h"

#include <QColor>

namespace platform {

QPalette DesignPalette() {
  struct RoleColors {
    QPalette::ColorRole role;
    QRgb normal;
    QRgb disabled;
  };
  // Roles not listed keep the colours of a default-constructed QPalette.
  static constexpr RoleColors kRoles[] = {
      {QPalette::Window, 0xEFEFEF, 0xEFEFEF},
      {QPalette::WindowText, 0x000000, 0x8C8C8C},
      {QPalette::Base, 0xFFFFFF, 0xEFEFEF},
      {QPalette::AlternateBase, 0xF7F7F7, 0xF7F7F7},
      {QPalette::ToolTipBase, 0xFFFFDC, 0xFFFFDC},
      {QPalette::ToolTipText, 0x000000, 0x000000},
      // At least 4.5:1 on the white field.
      {QPalette::PlaceholderText, 0x6E6E6E, 0x8C8C8C},
      {QPalette::Text, 0x000000, 0x8C8C8C},
      {QPalette::Button, 0xEFEFEF, 0xEFEFEF},
      {QPalette::ButtonText, 0x000000, 0x8C8C8C},
      {QPalette::BrightText, 0xFFFFFF, 0xFFFFFF},
      {QPalette::Light, 0xFFFFFF, 0xFFFFFF},
      {QPalette::Midlight, 0xCACACA, 0xCACACA},
      {QPalette::Mid, 0xB8B8B8, 0xB8B8B8},
      {QPalette::Dark, 0x9F9F9F, 0x9F9F9F},
      {QPalette::Shadow, 0x767676, 0x767676},
      {QPalette::Highlight, 0x2F6FBF, 0x919191},
      {QPalette::HighlightedText, 0xFFFFFF, 0xFFFFFF},
      {QPalette::Link, 0x0645AD, 0x0645AD},
      {QPalette::LinkVisited, 0x5A3696, 0x5A3696},
  };
  QPalette palette;
  for (const RoleColors& entry : kRoles) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      // QColor::fromRgb ignores the alpha byte of a QRgb, so these 24-bit values give opaque
      // colours.
      palette.setColor(group, entry.role, QColor::fromRgb(entry.normal));
    }
    palette.setColor(QPalette::Disabled, entry.role, QColor::fromRgb(entry.disabled));
  }
  return palette;
}

}  // namespace platform
