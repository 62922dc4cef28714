#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

void winMain::Event_Closing() {}
void winMain::Event_Opening() {}
void winMain::Event_Resized() {}
void winMain::ConfigureControls() {}
void winMain::LayoutControls() {}
