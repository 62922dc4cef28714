/*
 * Connects the main window to the duration-probing logic. It supplies a process runner and a log
 * sink that writes to the activity log, and passes the window's ffmpeg path. RefreshDurations does
 * nothing until ffmpeg is ready, and redraws the file list, keeping the selection, only when some
 * duration changed.
 */
#include <exception>

#include "main_window/win_main.h"
#include "platform/core/clock.h"
#include "project/duration_probe.h"
#include "project/messages.h"
#include "project/track_list.h"

qint64 winMain::FetchDurationMS(const platform::FileItem& file) {
  const auto run = [](const QString& commandLine) {
    const platform::ProcessResult result = platform::RunProcess(commandLine);
    return project::ProbeRun{result.exitCode, result.output};
  };
  const auto log = [this](const QString& line) { AddLogMessage(line); };
  // A null file becomes the empty path, which the probing logic treats as no file and answers -1.
  return project::FetchDurationMS(file.IsNull() ? QString() : file.NativePath(), mFFmpegPath, run, log);
}

QString winMain::GetFFprobePath() {
  try {
    return project::GetFFprobePath(mFFmpegPath, [this](const QString& line) { AddLogMessage(line); });
  } catch (const std::exception& e) {
    AddLogMessage(
        project::messages::MethodError(QStringLiteral("GetFFprobePath"), QString::fromUtf8(e.what())));
    return QString();
  }
}

void winMain::RefreshDurations(bool force) {
  if (!mFFmpegReady) return;
  const bool changed = project::RefreshTrackDurations(
      mAudioTracks, force, [this](const QString& file) { return FetchDurationMS(platform::FileItem(file)); });
  if (changed) RefreshFilesList(project::kKeepSelection);
}

QString winMain::QuotePath(const QString& path) {
  return project::QuotePath(path);
}

QString winMain::UnixTimestampText() {
  return project::UnixTimestampText(platform::UnixSeconds());
}
