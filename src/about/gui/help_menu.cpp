#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

void winMain::AddMenuHandlers(QObject* /*target*/) {}
bool winMain::_HelpAbout_Action() { return false; }
bool winMain::_HelpLicenseAgreement_Action() { return false; }
