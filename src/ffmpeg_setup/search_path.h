#pragma once

#include <QString>
#include <QStringList>

namespace ffmpeg_setup {

// The first FFmpeg program on a program search path: in the first folder, in order, that holds
// both an executable ffmpeg and an executable ffprobe. Empty and relative entries (the current
// folder) are skipped. Answers the absolute path of that ffmpeg, or empty.
QString FindFFmpegOnSearchPath(const QStringList& folders);

}  // namespace ffmpeg_setup
