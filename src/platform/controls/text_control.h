#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "platform/controls/property_table.h"

namespace platform {

// The properties that the single-line text field and the multi-line text area share through a
// common text control base, over the table of every control.
const PropertyTable& TextControlTable();

// Sets one colour of an editable text widget for the active and inactive states.
void SetEditColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);

}  // namespace platform
