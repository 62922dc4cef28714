#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

void winMain::ConvertPressed() {}
bool winMain::EnsureTrackDurations() { return false; }
void winMain::StartConversion(const platform::FileItem& /*outputFile*/) {}
void winMain::StopConversionPressed() {}
