#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

void winMain::BrowseOutputPressed() {}
platform::FileItem winMain::DefaultOutputFile() { return {}; }
void winMain::EnsureOutputFolder(const platform::FileItem& /*outputFile*/) {}
