#pragma once

#include <QString>

namespace ffmpeg_setup {

// File names of the two FFmpeg programs on this platform ("ffmpeg", or "ffmpeg.exe" on Windows).
QString FFmpegExecutableName();
QString FFprobeExecutableName();

// Host of the FFmpeg download on this platform.
#ifdef Q_OS_WIN
inline const QString kDefaultDownloadBaseURL = QStringLiteral("https://www.gyan.dev");
#else
inline const QString kDefaultDownloadBaseURL = QStringLiteral("https://github.com");
#endif

// Path of the Windows build archive on its host; its digest file is published at the archive's
// address + ".sha256".
inline const QString kWindowsDownloadPath = QStringLiteral("/ffmpeg/builds/ffmpeg-release-essentials.zip");
// Folder of the latest Linux builds on their host, and the digest list published with them,
// whose lines read "<digest>  <file name>".
inline const QString kLinuxReleasePath = QStringLiteral("/BtbN/FFmpeg-Builds/releases/download/latest/");
inline const QString kLinuxDigestListName = QStringLiteral("checksums.sha256");

// The Linux build archive for a processor, as QSysInfo::currentCpuArchitecture() names it
// ("x86_64", "arm64"); empty for a processor with no build.
QString LinuxArchiveName(const QString& processor);

// Download addresses from a base (scheme and host; a trailing slash is ignored). The Linux one
// is empty for a processor with no build. FFmpegDownloadURL is this platform's.
QString WindowsDownloadURL(const QString& baseURL);
QString LinuxDownloadURL(const QString& baseURL, const QString& processor);
QString FFmpegDownloadURL(const QString& baseURL, const QString& processor);

// Where an archive's digest is published: its own digest file (Windows), or the digest list in
// the archive's folder (Linux). DigestURL is this platform's.
QString WindowsDigestURL(const QString& archiveURL);
QString LinuxDigestListURL(const QString& archiveURL);
QString DigestURL(const QString& archiveURL);

// The name under which this platform's digest list gives the archive's digest: the last part of
// its address on Linux; empty on Windows, whose digest file holds the one digest.
QString ListedArchiveName(const QString& archiveURL);

// Names inside the storage folder: the downloaded archive "ffmpeg-<timestamp>" with the download's
// extension (".tar.xz", or ".zip" on Windows), its digest file "<archive name>.sha256" and the
// extraction folder "ffmpeg-extract-<timestamp>".
QString DownloadArchiveName(const QString& timestampText);
QString DigestFileName(const QString& archiveName);
QString ExtractionFolderName(const QString& timestampText);

// A temporary name in the storage folder for an installation in progress:
// "ffmpeg-install-<process id>-<name>". What a stopped installation leaves under such a name is
// a leftover for the clean-up.
QString InstallationCopyName(qint64 processId, const QString& name);

}  // namespace ffmpeg_setup
