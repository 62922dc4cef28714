#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

QString winMain::BuildReducedMP3Command(const platform::FileItem& /*source*/, const platform::FileItem& /*target*/) { return {}; }
bool winMain::PrepareReducedTracks() { return false; }
