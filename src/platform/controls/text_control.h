#pragma once

#include "platform/controls/property_table.h"

namespace platform {

// The properties that the single-line text field and the multi-line text area share through a
// common text control base, over the table of every control.
const PropertyTable& TextControlTable();

}  // namespace platform
