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

// Installs a pair into the storage folder under this platform's names, replacing the pair
// there. Both programs are copied under temporary names (InstallationCopyName) and made runnable,
// then renamed into place, ffprobe first and ffmpeg last: an installed ffmpeg always has the
// ffprobe of its installation, or of a later one, beside it. False, with the reason in *error,
// when a step fails; the temporary copies are removed and the pair there before stays as it was.
bool InstallFFmpegCopies(const QString& ffmpegSource, const QString& ffprobeSource,
                         const QString& storageFolder, QString* error = nullptr);

}  // namespace ffmpeg_setup
