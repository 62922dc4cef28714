/*
 * Copies the widget's palette, sets the role for the active and inactive groups only, and sets the
 * palette back.
 */
#include "platform/controls/color_group.h"

#include <QWidget>

namespace platform {

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const ColorGroup& color) {
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, role, color.ToQColor());
  widget->setPalette(palette);
}

}  // namespace platform
