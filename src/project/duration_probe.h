#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "project/audio_track.h"

namespace project {

// Wraps a text in double quotes and doubles any double quote inside it.
QString QuotePath(const QString& text);

// Seconds since 1970-01-01 00:00:00 UTC, the fraction cut off, in plain decimal digits.
QString UnixTimestampText(qint64 secondsSinceEpoch);
QString UnixTimestampText();  // the current time

// "ffprobe" (with the platform's executable suffix) in the folder of the given ffmpeg path; empty
// when the ffmpeg path is empty or has no parent folder. Native separators.
QString FFprobeCandidatePath(const QString& ffmpegPath);

// GetFFprobePath: the candidate path when something exists there, else the empty text. Logs
// "ffprobe not found at: " and the folder when nothing exists there.
QString GetFFprobePath(const QString& ffmpegPath, const std::function<void(const QString&)>& log);

// The ffprobe command line: quoted ffprobe path, the fixed options, quoted file path.
QString BuildFFprobeCommand(const QString& ffprobePath, const QString& filePath);

// Reads ffprobe's output (seconds) as milliseconds: the leading decimal number, with a full stop
// as the decimal point under every locale, rounded to the nearest millisecond, a half up. Empty
// output, no number, 0 or less, or a value too large for milliseconds in 64 bits give -1. A
// positive value below half a millisecond gives 0.
qint64 ParseFFprobeDurationMS(const QString& output);

// One synchronous ffprobe run: its exit code and collected output (error output included).
struct ProbeRun {
  int exitCode = 0;
  QString output;
};
// Runs a command line synchronously; throws std::exception on a failure of the platform.
using ProbeRunner = std::function<ProbeRun(const QString& commandLine)>;
using LogSink = std::function<void(const QString&)>;

// FetchDurationMS: the duration of `filePath` measured by ffprobe beside `ffmpegPath`, or -1. An
// empty path means no file; a relative one is made absolute. Only a regular file (after links)
// is probed. Every message goes to `log` as it happens.
qint64 FetchDurationMS(const QString& filePath, const QString& ffmpegPath, const ProbeRunner& run,
                       const LogSink& log);

// RefreshDurations without the readiness test: measures every track with a file whose duration
// is 0 or less (or every such track when `force`), and stores only results greater than 0.
// Answers whether any duration changed.
bool RefreshTrackDurations(AudioTracks& tracks, bool force,
                           const std::function<qint64(const QString& file)>& fetch);

}  // namespace project
