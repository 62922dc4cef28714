// The FFmpeg download: curl in the background, then checking, unpacking and installing.

#include "ffmpeg_setup/gui/ffmpeg_download.h"

#include <exception>

#include "ffmpeg_setup/commands.h"
#include "ffmpeg_setup/download_source.h"
#include "ffmpeg_setup/gui/file_removal.h"
#include "ffmpeg_setup/messages.h"
#include "ffmpeg_setup/names.h"
#include "main_window/win_main.h"
#include "platform/controls/control.h"
#include "platform/core/debug_output.h"

namespace messages = ffmpeg_setup::messages;

namespace ffmpeg_setup {

// Abandons a download in progress. The runner is disconnected first so its Completed signal cannot
// reach the window, then closed and deleted later. The partial archive and the digest file beside
// it are removed, and both references are cleared, so a repeat call does nothing.
void EndFFmpegDownload(QPointer<platform::ProcessRunner>& downloadShell,
                       platform::FileItem& downloadDestination) {
  if (platform::ProcessRunner* runner = downloadShell.data()) {
    runner->disconnect();
    runner->Close();
    runner->deleteLater();
  }
  downloadShell = nullptr;
  if (!downloadDestination.IsNull()) {
    RemoveFileIfPresent(downloadDestination);
    const platform::FileItem parent = downloadDestination.Parent();
    if (!parent.IsNull()) RemoveFileIfPresent(parent.Child(DigestFileName(downloadDestination.Name())));
  }
  downloadDestination = {};
}

}  // namespace ffmpeg_setup

// Starts curl in the background and returns; OnFFmpegDownloadCompleted continues once the runner
// emits Completed. The archive name carries the timestamp, and any file of that name is removed
// before the start.
void winMain::StartFFmpegDownload() {
  const platform::FileItem storage = GetFFmpegStorageFolder();
  if (storage.IsNull()) {
    ReportStatus(messages::kNoStorageFolder);
    return;
  }
  const QString url = FFmpegDownloadURL();
  if (url.isEmpty()) {
    ReportStatus(messages::kNoBuildForProcessor.arg(ffmpeg_setup::DownloadProcessor()));
    ReportStatus(messages::kUnableToPrepare);
    return;
  }
  mDownloadDestination = storage.Child(ffmpeg_setup::DownloadArchiveName(UnixTimestampText()));
  ffmpeg_setup::RemoveFileIfPresent(mDownloadDestination);

  auto* runner = new platform::ProcessRunner(this);
  mDownloadShell = runner;
  connect(runner, &platform::ProcessRunner::Completed, this, [this](platform::ProcessRunner* ended) {
    platform::RunEventHandler("Completed", [&] { OnFFmpegDownloadCompleted(ended); });
  });
  const QString command = ffmpeg_setup::BuildCurlDownloadCommand(mDownloadDestination.NativePath(), url);

  ReportStatus(messages::kDownloading);
  UpdateProgress(true);
  try {
    runner->Start(command);
  } catch (const std::exception& e) {
    ReportStatus(messages::kUnableToStartDownload + QString::fromUtf8(e.what()));
    UpdateProgress(false);
    ClearDownloader();
  }
}

void winMain::OnFFmpegDownloadCompleted(platform::ProcessRunner* runner) {
  // A null runner skips the exit code check and goes on to the file checks.
  if (runner != nullptr && runner->ExitCode() != 0) {
    ReportStatus(messages::DownloadFailed(runner->ExitCode()));
    // What curl wrote before it failed is of no use.
    ffmpeg_setup::RemoveFileIfPresent(mDownloadDestination);
    UpdateProgress(false);
    ClearDownloader();
    return;
  }
  // Example: curl exits with 0 but no file is at the destination, so the download ends here.
  if (mDownloadDestination.IsNull() || !mDownloadDestination.Exists()) {
    ReportStatus(messages::kDownloadDestinationUnavailable);
    UpdateProgress(false);
    ClearDownloader();
    return;
  }
  // Whatever happens while installing, the leftovers go and the download is forgotten, so
  // that a later readiness check can start a new one.
  try {
    ReportStatus(messages::kDownloadComplete);
    if (HandleDownloadedArchive(mDownloadDestination)) {
      ReportStatus(messages::kFFmpegReady);
      RefreshDurations(false);
    } else {
      ReportStatus(messages::kUnableToPrepare);
    }
  } catch (const std::exception& e) {
    const QString failure = messages::kDownloadCompletionError + QString::fromUtf8(e.what());
    platform::DebugLog(failure);
    ReportStatus(failure);
    // kUnableToPrepare follows only while FFmpeg is not ready, so a throw after a successful
    // install is not also reported as unable to prepare.
    if (!mFFmpegReady) ReportStatus(messages::kUnableToPrepare);
  }
  // Reached on every path out of the try block, whether installing succeeded, failed or threw.
  CleanupStaleFFmpegArtifacts();
  UpdateProgress(false);
  ClearDownloader();
}

void winMain::ClearDownloader() {
  // deleteLater rather than delete, since this runs from inside the runner's own Completed handler
  // on the completion path.
  if (platform::ProcessRunner* runner = mDownloadShell.data()) runner->deleteLater();
  mDownloadShell = nullptr;
  mDownloadDestination = {};
  UpdateConvertButtonState();
}
