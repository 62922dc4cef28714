/*
 * Starts, stops and shuts down winMain's conversion. ConvertPressed checks FFmpeg and the output
 * path. StartConversion then checks durations, reduces the tracks, writes the concat and metadata
 * files, creates the book in progress and launches the final run, whose result arrives later in
 * OnConversionCompleted. mIsConverting blocks a second start, and mStopRequested carries a stop
 * from the button or from shutdown into the running steps. mConversionShell holds the final run's
 * runner only while that run is live. Each failure path sets mIsConverting false, removes temp
 * files and updates the Convert button.
 */
#include <QDeadlineTimer>
#include <QPointer>

#include <exception>

#include "conversion/commands.h"
#include "conversion/gui/run_support.h"
#include "conversion/messages.h"
#include "main_window/win_main.h"
#include "platform/controls/control.h"
#include "platform/core/debug_output.h"
#include "platform/core/events.h"
#include "platform/gui/dialogs.h"

namespace {

namespace messages = conversion::messages;

// Events are processed inside the Convert handler while tracks are reduced, and one of them
// may close the window. A window that deletes itself when closed must live on until the
// handler has returned: its deletion is put off until then.
class DeferredDeletion final {
 public:
  // Records whether the window deletes itself on close and whether it is visible. Delete-on-close
  // is then turned off for the guard's lifetime.
  explicit DeferredDeletion(QWidget* window)
      : window_(window),
        deleteOnClose_(window->testAttribute(Qt::WA_DeleteOnClose)),
        wasVisible_(window->isVisible()) {
    if (deleteOnClose_) window_->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  ~DeferredDeletion() {
    if (!deleteOnClose_) return;
    // A window that was visible and is now hidden was closed during the handler, so it is deleted
    // once control returns to the event loop. Otherwise the attribute is only restored, so a
    // window hidden from the start is never deleted here.
    if (wasVisible_ && !window_->isVisible()) {
      window_->deleteLater();
    } else {
      window_->setAttribute(Qt::WA_DeleteOnClose, true);
    }
  }
  DeferredDeletion(const DeferredDeletion&) = delete;
  DeferredDeletion& operator=(const DeferredDeletion&) = delete;

 private:
  QWidget* window_;
  bool deleteOnClose_;
  bool wasVisible_;
};

}  // namespace

void winMain::ConvertPressed() {
  // A press while a conversion is running does nothing.
  if (mIsConverting) return;
  if (!EnsureFFmpegReady()) {
    platform::ShowMessageBox(messages::kFFmpegDownloading);
    return;
  }
  // With no output field the path is empty, and the user is asked to choose a file.
  const QString path = OutputField() != nullptr ? OutputField()->Text().trimmed() : QString();
  if (path.isEmpty()) {
    platform::ShowMessageBox(messages::kChooseOutputFile);
    return;
  }
  platform::FileItem outputFile;
  try {
    // FileItem throws for a path it cannot take. The message then carries the error text.
    outputFile = platform::FileItem(path);
  } catch (const std::exception& e) {
    platform::ShowMessageBox(messages::kOutputPathNotCreated + conversion::ErrorText(e));
    return;
  }
  StartConversion(outputFile);
}

bool winMain::EnsureTrackDurations() {
  if (mAudioTracks.isEmpty()) return false;
  if (!EnsureFFmpegReady()) return false;
  // Durations are refreshed first. Any track still without a positive duration refuses the
  // conversion.
  RefreshDurations(true);
  for (qsizetype i = 0; i < mAudioTracks.size(); ++i) {
    if (mAudioTracks.at(i).DurationMS <= 0) return false;
  }
  return true;
}

void winMain::StartConversion(const platform::FileItem& outputFile) {
  if (!EnsureTrackDurations()) {
    platform::ShowMessageBox(messages::kDurationsUnreadable);
    return;
  }
  EnsureOutputFolder(outputFile);

  // Constructed before the flags are set. Its destructor runs when this handler returns, which may
  // be while the final run is still going.
  const DeferredDeletion deferredDeletion(this);
  mStopRequested = false;
  mIsConverting = true;
  try {
    UpdateConvertButtonState();
    UpdateProgress(true);
    ReportStatus(messages::kPreparingReducedAudio);

    // Events are processed during preparation, so Stop may be pressed. mStopRequested then chooses
    // between the stopped status and the failure message.
    if (!PrepareReducedTracks()) {
      mIsConverting = false;
      mChapterLogPrefix.clear();
      UpdateProgress(false);
      CleanupTempFiles();
      if (mStopRequested) {
        ReportStatus(messages::kStoppedByUser);
      } else {
        platform::ShowMessageBox(messages::kReducedFilesFailed);
        ReportStatus(messages::kFailedReducedAudio);
      }
      mStopRequested = false;
      UpdateConvertButtonState();
      return;
    }

    mConcatFile = WriteConcatFile();
    if (mConcatFile.IsNull()) {
      mIsConverting = false;
      UpdateProgress(false);
      CleanupTempFiles();
      UpdateConvertButtonState();
      platform::ShowMessageBox(messages::kConcatFileFailed);
      return;
    }

    const QString title = TitleField() != nullptr ? TitleField()->Text().trimmed() : QString();
    mMetadataFile = WriteMetadataFile(GenerateMetadataContent(title));
    if (mMetadataFile.IsNull()) {
      mIsConverting = false;
      UpdateProgress(false);
      platform::ShowMessageBox(messages::kMetadataFailed);
      CleanupTempFiles();
      UpdateConvertButtonState();
      return;
    }

    try {
      CreateBookInProgress(outputFile);
    } catch (const std::exception& e) {
      mIsConverting = false;
      UpdateProgress(false);
      ReportStatus(messages::kUnableToWriteAudiobook + conversion::ErrorText(e));
      CleanupTempFiles();
      UpdateConvertButtonState();
      return;
    }

    BuildChapterTimeline();
    // Time 0 selects the first chapter whose end is at or after 0. With positive durations that is
    // chapter 1.
    mChapterLogPrefix = ChapterPrefixForElapsedMS(0);
    ReportStatus(messages::kRunningFFmpeg);
    BeginChapterAssemblyProgress();
    update();

    auto* runner = new platform::ProcessRunner(this);
    mConversionShell = runner;
    // Both handlers are connected before Start, and each runs through RunEventHandler under the
    // signal's name.
    connect(runner, &platform::ProcessRunner::Completed, this,
            [this](platform::ProcessRunner* sender) {
              platform::RunEventHandler("Completed", [&] { OnConversionCompleted(sender); });
            });
    connect(runner, &platform::ProcessRunner::DataAvailable, this,
            [this](platform::ProcessRunner* sender) {
              platform::RunEventHandler("DataAvailable", [&] { OnConversionDataAvailable(sender); });
            });
    // FFmpeg writes to the book in progress, never directly to the chosen path.
    const QString command = BuildFFmpegCommand(mBookInProgress);
    try {
      runner->Start(command);
    } catch (const std::exception& e) {
      mIsConverting = false;
      mChapterLogPrefix.clear();
      mStopRequested = false;
      UpdateProgress(false);
      ReportStatus(messages::kUnableToLaunchFFmpeg + conversion::ErrorText(e));
      CleanupTempFiles();
      runner->deleteLater();
      // Cleared, so shutdown never treats the runner that failed to start as a running final run.
      mConversionShell = nullptr;
      UpdateConvertButtonState();
    }
  } catch (const std::exception& e) {
    // A failure no step above guards: end the conversion so that the window stays usable.
    const QString message = messages::kStartConversionError + conversion::ErrorText(e);
    platform::DebugLog(message);
    if (mConversionShell) {
      // Disconnected first, so a late Completed signal cannot run OnConversionCompleted for a
      // conversion already ended here.
      mConversionShell->disconnect(this);
      mConversionShell->deleteLater();
      mConversionShell = nullptr;
    }
    mIsConverting = false;
    mStopRequested = false;
    mChapterLogPrefix.clear();
    CleanupTempFiles();
    // The display updates are guarded too, because an exception here would leave the handler after
    // the state was already reset.
    try {
      UpdateProgress(false);
      ReportStatus(message);
      UpdateConvertButtonState();
    } catch (const std::exception&) {
    }
  }
}

void winMain::StopConversionPressed() {
  if (!mIsConverting) return;
  mStopRequested = true;
  mChapterLogPrefix.clear();
  ReportStatus(messages::kStopRequested);
  // During preparation there is no final runner. The flag, which PrepareReducedTracks and
  // RunPolled receive, is what ends that work.
  if (!mConversionShell) return;
  // On "q", FFmpeg ends on its own and completion arrives as usual. mStopRequested then keeps the
  // book from being committed.
  if (mConversionShell->Write(conversion::StopRequestText())) {
    AddLogMessage(messages::kSentStopRequest);
    return;
  }
  AddLogMessage(messages::kStopRequestFailed + messages::kStandardInputNotWritable);
  try {
    // When standard input cannot be written, the runner is closed instead. An exception from Close
    // is ignored.
    mConversionShell->Close();
  } catch (const std::exception&) {
  }
}

void winMain::StopConversionForShutdown() {
  if (!mIsConverting) return;
  mStopRequested = true;
  mChapterLogPrefix.clear();

  // The running FFmpeg: the final run, or the reduction or measurement of the preparation.
  const bool finalRun = !mConversionShell.isNull();
  QPointer<platform::ProcessRunner> runner =
      finalRun ? mConversionShell.data()
               : findChild<platform::ProcessRunner*>(conversion::kPolledRunnerName,
                                                     Qt::FindDirectChildrenOnly);
  // Ask FFmpeg to stop, give it a few seconds, then end it.
  if (runner && runner->IsRunning()) {
    runner->Write(conversion::StopRequestText());
    // Events are processed in kPollMilliseconds steps until the grace time ends. The QPointer
    // turns null if the runner is deleted meanwhile, which also ends the wait.
    const QDeadlineTimer deadline(conversion::kShutdownGraceMilliseconds);
    while (runner && runner->IsRunning() && !deadline.hasExpired()) {
      platform::WaitForEvents(conversion::kPollMilliseconds);
    }
    if (runner && runner->IsRunning()) {
      try {
        runner->Close();
      } catch (const std::exception&) {
      }
    }
  }

  // The final run's completion may not have been handled yet: handle it now, once.
  if (mConversionShell) {
    // Disconnecting first keeps a Completed signal that is still pending from handling the same
    // run a second time.
    platform::ProcessRunner* shell = mConversionShell;
    shell->disconnect(this);
    OnConversionCompleted(shell);
  }
  // The preparation cleans up when it returns; what it has listed goes now already.
  CleanupTempFiles();
}
