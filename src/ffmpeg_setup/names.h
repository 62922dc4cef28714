#pragma once

#include <QString>

namespace ffmpeg_setup {

// File names of the two FFmpeg programs on this platform ("ffmpeg", or "ffmpeg.exe" on Windows).
QString FFmpegExecutableName();
QString FFprobeExecutableName();

// Host of the FFmpeg download, and the path of the Windows build archive on it.
inline const QString kDefaultDownloadBaseURL = QStringLiteral("https://www.gyan.dev");
inline const QString kDownloadPath = QStringLiteral("/ffmpeg/builds/ffmpeg-release-essentials.zip");

// Address of the FFmpeg archive: the base (scheme and host, a trailing slash ignored) and the
// archive's path. Tests pass the address of a local server.
QString FFmpegDownloadURL(const QString& baseURL = kDefaultDownloadBaseURL);

// The host publishes the archive's SHA-256 digest beside it, at the archive's address + ".sha256".
QString DigestURL(const QString& archiveURL);

// Names inside the storage folder: the downloaded archive "ffmpeg-<timestamp>.zip", its digest
// file "<archive name>.sha256" and the extraction folder "ffmpeg-extract-<timestamp>".
QString DownloadArchiveName(const QString& timestampText);
QString DigestFileName(const QString& archiveName);
QString ExtractionFolderName(const QString& timestampText);

}  // namespace ffmpeg_setup
