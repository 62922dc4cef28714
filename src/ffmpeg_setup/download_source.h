#pragma once

#include <QString>

namespace ffmpeg_setup {

// Base address (scheme and host) the FFmpeg archive is downloaded from: the public host, unless
// a test has put another in its place.
QString DownloadBaseURL();

// Lets a test download from a local server ("http://127.0.0.1:<port>"); an empty text restores
// the public host. The application itself never calls this.
void SetDownloadBaseURLForTesting(const QString& baseURL);

}  // namespace ffmpeg_setup
