#include "platform/controls/text_control.h"

#include "platform/controls/control.h"

namespace platform {

const PropertyTable& TextControlTable() {
  using T = PropertyType;
  static const PropertyTable table("TextControl", &Control::ControlTable(),
                                   {
                                       InertProperty("Format", T::Text),
                                       InertProperty("AllowSpellChecking", T::Boolean),
                                       InertProperty("ValidationMask", T::Text),
                                       InertProperty("AllowFocusRing", T::Boolean),
                                   });
  return table;
}

void SetEditColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, role, color);
  widget->setPalette(palette);
}

}  // namespace platform
