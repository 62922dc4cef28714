#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

void winMain::BeginChapterAssemblyProgress() {}
void winMain::BuildChapterTimeline() {}
QString winMain::BuildFFmpegCommand(const platform::FileItem& /*outputFile*/) { return {}; }
QString winMain::ChapterPrefixForElapsedMS(qint64 /*elapsedMS*/) { return {}; }
qint64 winMain::ExtractElapsedMS(const QString& /*line*/) { return -1; }
void winMain::OnConversionCompleted(platform::ProcessRunner* /*runner*/) {}
void winMain::OnConversionDataAvailable(platform::ProcessRunner* /*runner*/) {}
void winMain::UpdateChapterAssemblyProgress(qint64 /*elapsedMS*/) {}
