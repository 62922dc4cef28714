#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

void winMain::CleanupTempFiles() {}
platform::FileItem winMain::CreateTempFile(const QString& /*prefix*/, const QString& /*extension*/) { return {}; }
QString winMain::GenerateMetadataContent(const QString& /*title*/) { return {}; }
QString winMain::QuoteForFFmpeg(const QString& /*path*/) { return {}; }
platform::FileItem winMain::WriteConcatFile() { return {}; }
platform::FileItem winMain::WriteMetadataFile(const QString& /*content*/) { return {}; }
