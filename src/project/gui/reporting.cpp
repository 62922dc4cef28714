#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

void winMain::AddLogMessage(const QString& /*message*/) {}
void winMain::ClearLogPressed() {}
void winMain::ReportStatus(const QString& /*message*/) {}
void winMain::UpdateProgress(bool /*busy*/) {}
void winMain::UpdateStatus(const QString& /*message*/) {}
