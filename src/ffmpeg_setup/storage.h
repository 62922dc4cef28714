#pragma once

#include <QString>

namespace ffmpeg_setup {

// Name of the FFmpeg storage folder inside its parent: the user's data folder of the application
// on Linux, the executable's folder on Windows.
inline const QString kStorageFolderName = QStringLiteral("ffmpeg");

// Path of the storage folder inside the parent folder; empty when that is empty.
QString FFmpegStorageFolderPath(const QString& parentFolder);

// The storage folder, created (with any missing parent) when missing. Empty, with the reason in
// *error, when there is no parent folder or the storage folder cannot be had.
QString EnsureFFmpegStorageFolder(const QString& parentFolder, QString* error = nullptr);

}  // namespace ffmpeg_setup
