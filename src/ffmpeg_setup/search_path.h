#pragma once

#include <QString>
#include <QStringList>

namespace ffmpeg_setup {

// The ffmpeg of a folder that holds a complete pair: an executable ffmpeg and an executable
// ffprobe, each a regular file (links are followed). Answers the absolute path of that ffmpeg,
// or empty when either program is missing, not a file or not runnable.
QString FFmpegOfCompletePair(const QString& folder);

// The first FFmpeg program on a program search path: in the first folder, in order, that holds
// a complete pair. Empty and relative entries (the current folder) are skipped. Answers the
// absolute path of that ffmpeg, or empty.
QString FindFFmpegOnSearchPath(const QStringList& folders);

}  // namespace ffmpeg_setup
