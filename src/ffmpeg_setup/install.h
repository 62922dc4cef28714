#pragma once

#include <QString>
#include <QStringList>

namespace ffmpeg_setup {

// Depth-first search of an unpacked tree for the FFmpeg program: the first file, in name order
// with each folder's whole subtree searched before the next entry, whose name equals
// FFmpegExecutableName() without regard to case. Symbolic links are never followed, so the
// search stays inside the tree. A folder that cannot be listed is skipped with a line in
// *debugLines. Answers the file's absolute path, or empty.
QString FindFFmpegExecutable(const QString& path, QStringList* debugLines = nullptr);

// The ffprobe program in the folder of the found ffmpeg: the exact name first, else the first
// name that matches without regard to case. Empty when there is none.
QString FindFFprobeBeside(const QString& ffmpegPath);

// Makes an installed program runnable: mode 0755 on Unix, nothing on Windows.
bool MakeExecutableIfNeeded(const QString& path);

// Copies the found ffmpeg, and the ffprobe beside it when there is one, into the storage folder
// under this platform's names, replacing copies already there, and makes them runnable. False,
// with the reason in *error, when a step fails; what was copied before stays.
bool InstallFFmpegCopies(const QString& foundFFmpeg, const QString& storageFolder,
                         QString* error = nullptr);

}  // namespace ffmpeg_setup
