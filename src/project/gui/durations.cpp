#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

qint64 winMain::FetchDurationMS(const platform::FileItem& /*file*/) { return -1; }
QString winMain::GetFFprobePath() { return {}; }
QString winMain::QuotePath(const QString& /*path*/) { return {}; }
void winMain::RefreshDurations(bool /*force*/) {}
QString winMain::UnixTimestampText() { return {}; }
