#pragma once

#include <QString>

#include "ffmpeg_setup/names.h"

// Texts FFmpeg provisioning shows: the status line, the activity log and the debugger output.
namespace ffmpeg_setup::messages {

// Status line (and activity log).
inline const QString kNoStorageFolder =
    QStringLiteral("Unable to access application data to download FFmpeg.");
inline const QString kDownloading = QStringLiteral("Downloading FFmpeg...");
inline const QString kUnableToStartDownload = QStringLiteral("Unable to start FFmpeg download: ");
inline const QString kDownloadFailedPrefix = QStringLiteral("FFmpeg download failed (exit code ");
inline const QString kDownloadFailedSuffix = QStringLiteral(")");
inline const QString kDownloadDestinationUnavailable =
    QStringLiteral("Download destination unavailable.");
inline const QString kDownloadComplete = QStringLiteral("Download complete. Extracting FFmpeg...");
inline const QString kFFmpegReady = QStringLiteral("FFmpeg ready");
inline const QString kUnableToPrepare = QStringLiteral("Unable to prepare the FFmpeg binary.");
// A processor with no build to download (the processor's name in %1).
inline const QString kNoBuildForProcessor = QStringLiteral(
    "No FFmpeg download for this processor (%1). Install FFmpeg from the system's packages.");
// A failure that escaped the handling of a finished download.
inline const QString kDownloadCompletionError = QStringLiteral("OnFFmpegDownloadCompleted error: ");

// "FFmpeg download failed (exit code <code>)".
inline QString DownloadFailed(int exitCode) {
  return kDownloadFailedPrefix + QString::number(exitCode) + kDownloadFailedSuffix;
}

// Activity log.
inline const QString kExtracting = QStringLiteral("Extracting: ");
inline const QString kFoundFFmpegAt = QStringLiteral("Found FFmpeg at: ");
inline const QString kExtractionFailedWithExitCode =
    QStringLiteral("Extraction failed with exit code: ");
inline const QString kShellResult = QStringLiteral("Shell result: ");
inline const QString kExtractError = QStringLiteral("ExtractFFmpegArchive error: ");
inline const QString kCleanupWarning = QStringLiteral("Cleanup warning: ");

// "Could not find ffmpeg in extracted files", with this platform's program name.
inline QString CouldNotFindFFmpeg() {
  return QStringLiteral("Could not find ") + FFmpegExecutableName() +
         QStringLiteral(" in extracted files");
}

// "Could not find ffprobe beside ffmpeg in extracted files", with this platform's program names.
inline QString CouldNotFindFFprobe() {
  return QStringLiteral("Could not find ") + FFprobeExecutableName() + QStringLiteral(" beside ") +
         FFmpegExecutableName() + QStringLiteral(" in extracted files");
}

// Why a downloaded archive was refused (activity log, before kUnableToPrepare).
inline const QString kDigestFileMissing = QStringLiteral("FFmpeg checksum file missing: ");
inline const QString kDigestFileUnreadable = QStringLiteral("FFmpeg checksum file unreadable: ");
inline const QString kDigestNotListed = QStringLiteral("FFmpeg checksum list has no line for %1: %2");
inline const QString kArchiveUnreadable = QStringLiteral("FFmpeg archive unreadable: ");
inline const QString kDigestMismatch =
    QStringLiteral("FFmpeg checksum mismatch: expected %1, got %2");
inline const QString kDigestDownloadError = QStringLiteral("FFmpeg checksum download failed: ");

// "FFmpeg checksum download failed (exit code <code>)".
inline QString DigestDownloadFailed(int exitCode) {
  return QStringLiteral("FFmpeg checksum download failed (exit code ") + QString::number(exitCode) +
         u')';
}

// Debugger output.
inline const QString kStorageFolderError = QStringLiteral("GetFFmpegStorageFolder error: ");
inline const QString kExtractionFolderError = QStringLiteral("Unable to create extraction folder: ");
inline const QString kFindError = QStringLiteral("FindFFmpegExecutable error: ");
inline const QString kMoveError = QStringLiteral("Unable to move FFmpeg: ");

}  // namespace ffmpeg_setup::messages
