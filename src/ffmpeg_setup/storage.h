#pragma once

#include <QString>

namespace ffmpeg_setup {

// Name of the FFmpeg storage folder beside the executable.
inline const QString kStorageFolderName = QStringLiteral("ffmpeg");

// Path of the storage folder for the folder that holds the executable; empty when that is empty.
QString FFmpegStorageFolderPath(const QString& executableFolder);

// The storage folder, created when missing. Empty, with the reason in *error, when there is no
// executable folder or the storage folder cannot be had.
QString EnsureFFmpegStorageFolder(const QString& executableFolder, QString* error = nullptr);

}  // namespace ffmpeg_setup
