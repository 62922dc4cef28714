/*
 * Supplies the property table shared by text fields and text areas, built once on first call and
 * chained under the table of every control; its four entries carry a name and type but no setter.
 */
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

}  // namespace platform
