#pragma once

#include <QPalette>

namespace platform {

// The light palette that designed windows take whatever the system theme is: their labels are
// black and their fields white by design, which only reads well on a light window. Menus,
// buttons and lists inside the window take it too, so the window stays of one piece.
QPalette DesignPalette();

}  // namespace platform
