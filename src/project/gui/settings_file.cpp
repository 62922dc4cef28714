#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

void winMain::LoadSettingsPressed() {}
void winMain::SaveSettingsPressed() {}
