#pragma once

#include <QString>

namespace ffmpeg_setup {

// Base address (scheme and host) the FFmpeg archive is downloaded from: the public host, unless
// a test has put another in its place.
QString DownloadBaseURL();

// Lets a test download from a local server ("http://127.0.0.1:<port>"); an empty text restores
// the public host. The application itself never calls this.
void SetDownloadBaseURLForTesting(const QString& baseURL);

// The processor the download is chosen for: the machine's (QSysInfo::currentCpuArchitecture()),
// unless a test has named another.
QString DownloadProcessor();

// Lets a test name the processor; an empty text restores the machine's. The application itself
// never calls this.
void SetDownloadProcessorForTesting(const QString& processor);

}  // namespace ffmpeg_setup
