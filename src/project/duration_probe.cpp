/*
 * Measures an audio file's length by running the ffprobe found beside the configured ffmpeg and
 * parsing the seconds it prints. FetchDurationMS checks its inputs, builds the command and hands
 * it to the given runner, logging each step through the sink; every failure gives -1.
 * RefreshTrackDurations applies any such fetch function to a list of tracks.
 */
#include "project/duration_probe.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <exception>
#include <limits>

#include "platform/core/command_line.h"
#include "project/messages.h"

namespace project {

QString QuotePath(const QString& text) {
  return platform::QuoteArgument(text);
}

QString UnixTimestampText(qint64 secondsSinceEpoch) {
  return QString::number(secondsSinceEpoch);
}

QString UnixTimestampText() {
  // Integer division cuts toward zero, as the text needs.
  return UnixTimestampText(QDateTime::currentMSecsSinceEpoch() / 1000);
}

QString FFprobeCandidatePath(const QString& ffmpegPath) {
  if (ffmpegPath.isEmpty()) return {};
  const QFileInfo ffmpeg(QDir::fromNativeSeparators(ffmpegPath));
  const QString absolute = QDir::cleanPath(ffmpeg.absoluteFilePath());
  // A root path has no folder to look in, so there is no candidate.
  if (QDir(absolute).isRoot()) return {};
  // Example: "/usr/bin/ffmpeg" gives "/usr/bin/ffprobe" followed by kExecutableSuffix; a relative
  // path is first made absolute against the current folder.
  const QString folder = QFileInfo(absolute).absolutePath();
  return QDir::toNativeSeparators(
      QDir(folder).filePath(QStringLiteral("ffprobe") + QLatin1String(platform::kExecutableSuffix)));
}

QString GetFFprobePath(const QString& ffmpegPath, const LogSink& log) {
  const QString candidate = FFprobeCandidatePath(ffmpegPath);
  if (candidate.isEmpty()) return {};
  const QFileInfo info(QDir::fromNativeSeparators(candidate));
  if (info.exists()) return candidate;
  log(messages::FFprobeNotFoundAt(QDir::toNativeSeparators(info.absolutePath())));
  return {};
}

QString BuildFFprobeCommand(const QString& ffprobePath, const QString& filePath) {
  // Asks only for the container's duration, printed as a bare number with no key, and silences
  // everything else.
  return QuotePath(ffprobePath) + QStringLiteral(" -v quiet -show_entries format=duration -of csv=p=0 ") +
         QuotePath(filePath);
}

qint64 ParseFFprobeDurationMS(const QString& output) {
  const QString text = output.trimmed();
  qsizetype i = 0;
  const qsizetype n = text.size();
  bool negative = false;
  if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) negative = text.at(i++) == u'-';

  // Whole seconds, then the fraction's digits: the first three are milliseconds, the fourth
  // decides the rounding. Decimal arithmetic, so no binary fraction can tip a half.
  constexpr qint64 kMaxSeconds = std::numeric_limits<qint64>::max() / 1000 - 1;
  qint64 seconds = 0;
  bool anyDigit = false;
  // Only ASCII digits count; QChar::isDigit alone would also accept digits of other scripts.
  for (; i < n && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
    anyDigit = true;
    seconds = seconds * 10 + (text.at(i).unicode() - u'0');
    if (seconds > kMaxSeconds) return -1;
  }
  qint64 millis = 0;
  bool roundUp = false;
  bool fractionNonZero = false;
  if (i < n && text.at(i) == u'.') {
    ++i;
    int place = 0;
    for (; i < n && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i, ++place) {
      anyDigit = true;
      const int digit = text.at(i).unicode() - u'0';
      if (digit != 0) fractionNonZero = true;
      if (place < 3)
        millis = millis * 10 + digit;
      else if (place == 3)
        roundUp = digit >= 5;
    }
    // Pads a short fraction: "2.5" gives millis 5, then 500. Example "12.3456": seconds 12, millis
    // 345, and the fourth digit 6 rounds up, giving 12346.
    for (; place < 3; ++place) millis *= 10;
  }
  // A minus sign, text without digits and an exact zero all give -1; "0.0004" passes this check
  // and gives 0.
  if (!anyDigit || negative || (seconds == 0 && !fractionNonZero)) return -1;
  return seconds * 1000 + millis + (roundUp ? 1 : 0);
}

qint64 FetchDurationMS(const QString& filePath, const QString& ffmpegPath, const ProbeRunner& run,
                       const LogSink& log) {
  if (filePath.isEmpty()) {
    log(messages::FetchFileIsNil());
    return -1;
  }
  if (ffmpegPath.isEmpty()) {
    log(messages::FetchFFmpegPathEmpty());
    return -1;
  }
  // Absolute, so that ffprobe never takes a name such as "pipe:1" for a protocol.
  const QString nativePath = QDir::toNativeSeparators(QFileInfo(filePath).absoluteFilePath());
  const QFileInfo file(nativePath);
  if (!file.exists()) {
    log(messages::FetchFileDoesNotExist(nativePath));
    return -1;
  }
  // ffprobe would wait for ever on a FIFO, a device or a folder's contents.
  if (!file.isFile()) {
    log(messages::FetchNotARegularFile(nativePath));
    return -1;
  }
  // Exceptions from the lookup, the log sink or the runner end here as -1.
  try {
    const QString ffprobe = GetFFprobePath(ffmpegPath, log);
    if (ffprobe.isEmpty()) {
      log(messages::FetchFFprobeNotFound());
      return -1;
    }
    const QString command = BuildFFprobeCommand(ffprobe, nativePath);
    log(messages::Running(command));
    const ProbeRun result = run(command);
    log(messages::ExitCodeResult(result.exitCode, result.output));
    // The parser's answer is returned as it is, so -1 also marks output that holds no duration.
    return ParseFFprobeDurationMS(result.output);
  } catch (const std::exception& e) {
    log(messages::MethodError(QStringLiteral("FetchDurationMS"), QString::fromUtf8(e.what())));
    return -1;
  }
}

bool RefreshTrackDurations(AudioTracks& tracks, bool force,
                           const std::function<qint64(const QString& file)>& fetch) {
  bool changed = false;
  for (AudioTrack& track : tracks) {
    if (track.File.isEmpty()) continue;
    // Without force, only unmeasured tracks are fetched.
    if (!force && track.DurationMS > 0) continue;
    const qint64 ms = fetch(track.File);
    // A failed fetch leaves the old value, so a forced refresh never clears a known duration; the
    // result tells whether any track changed.
    if (ms > 0) {
      track.DurationMS = ms;
      changed = true;
    }
  }
  return changed;
}

}  // namespace project
