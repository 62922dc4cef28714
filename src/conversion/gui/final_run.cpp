/*
 * Runs winMain's side of the final FFmpeg run. The book is written to a hidden file beside the
 * real target, the run's output drives the chapter log prefix and the progress bar, and completion
 * either puts that file in the target's place or leaves it to cleanup. Before starting the runner,
 * StartConversion calls BuildChapterTimeline, CreateBookInProgress and
 * BeginChapterAssemblyProgress. The runner's DataAvailable and Completed signals lead here.
 * mChapterEndMS, mBookInProgress and mBookTarget carry state from one step to the next.
 */
#include <climits>
#include <exception>
#include <optional>

#include "conversion/book_file.h"
#include "conversion/chapter_progress.h"
#include "conversion/commands.h"
#include "conversion/ffmpeg_output.h"
#include "conversion/gui/run_support.h"
#include "conversion/messages.h"
#include "main_window/win_main.h"

void winMain::BuildChapterTimeline() {
  QList<qint64> durations;
  durations.reserve(mAudioTracks.size());
  // These durations are the decoded lengths PrepareReducedTracks stored. Chapter ends therefore
  // follow the audio the join actually plays.
  for (const project::AudioTrack& track : mAudioTracks) durations << track.DurationMS;
  mChapterEndMS = conversion::BuildChapterTimeline(durations);
}

QString winMain::BuildFFmpegCommand(const platform::FileItem& outputFile) {
  return conversion::BuildFFmpegCommand(mFFmpegPath, mConcatFile.NativePath(),
                                        mMetadataFile.NativePath(), outputFile.NativePath());
}

void winMain::CreateBookInProgress(const platform::FileItem& outputFile) {
  // The book that changes is the file that opening the output path would write; links stay links.
  const platform::FileItem target = platform::ResolveForWriting(outputFile);
  const conversion::BookInProgressName name =
      conversion::BookInProgressNameFor(target.Name(), outputFile.Name());
  // The file is created in the resolved target's own folder, with the unique part between prefix
  // and suffix.
  mBookInProgress = platform::CreateUniqueFile(target.Parent(), name.prefix, name.suffix);
  // The resolved target is kept, so CommitBook replaces the file the link points to, not the link
  // itself.
  mBookTarget = target;
}

void winMain::CommitBook() {
  // If ReplaceFile throws, mBookInProgress is not cleared. OnConversionCompleted catches the
  // exception and reports it as a write failure.
  platform::ReplaceFile(mBookInProgress, mBookTarget);
  mBookInProgress = {};
}

void winMain::BeginChapterAssemblyProgress() {
  platform::ProgressBar* bar = ProgressIndicator();
  if (bar == nullptr) return;
  // Without chapter ends the bar only shows busy, through UpdateProgress(true).
  if (mChapterEndMS.isEmpty()) {
    UpdateProgress(true);
    return;
  }
  const conversion::ProgressBarState start =
      conversion::ChapterAssemblyProgressStart(mChapterEndMS.size());
  bar->SetVisible(true);
  bar->SetIndeterminate(start.indeterminate);
  bar->SetMaximumValue(start.maximum);
  bar->SetValue(start.value);
}

qint64 winMain::ExtractElapsedMS(const QString& line) { return conversion::ExtractElapsedMS(line); }

QString winMain::ChapterPrefixForElapsedMS(qint64 elapsedMS) {
  return conversion::ChapterPrefixForElapsedMS(elapsedMS, mChapterEndMS,
                                               conversion::ChapterTitlesOf(mAudioTracks));
}

void winMain::UpdateChapterAssemblyProgress(qint64 elapsedMS) {
  platform::ProgressBar* bar = ProgressIndicator();
  if (elapsedMS < 0 || bar == nullptr) return;
  conversion::ProgressBarState state;
  state.indeterminate = bar->Indeterminate();
  // The bar's maximum is clamped into 0..INT_MAX to fit the int field that the rise check compares
  // against.
  state.maximum = static_cast<int>(qBound<qint64>(0, bar->MaximumValue(), qint64{INT_MAX}));
  state.value = bar->Value();
  const std::optional<int> rise =
      conversion::ChapterAssemblyProgressRise(elapsedMS, mChapterEndMS, state);
  if (!rise) return;
  bar->SetValue(*rise);
  // A repaint is requested only when the bar actually moved.
  update();
}

void winMain::OnConversionDataAvailable(platform::ProcessRunner* runner) {
  if (runner == nullptr) return;
  const QString block = runner->ReadAll();
  if (block.trimmed().isEmpty()) return;
  for (const QString& line : conversion::SplitOutputLines(block)) {
    const qint64 elapsedMS = ExtractElapsedMS(line);
    if (elapsedMS >= 0) {
      const QString prefix = ChapterPrefixForElapsedMS(elapsedMS);
      // An empty prefix, from a chapter without a title entry, keeps the previous prefix rather
      // than clearing it.
      if (!prefix.isEmpty()) mChapterLogPrefix = prefix;
      UpdateChapterAssemblyProgress(elapsedMS);
    }
    // The prefix is updated before the line is logged. Every line is logged, whether or not it
    // carries a time.
    AddLogMessage(line);
  }
}

void winMain::OnConversionCompleted(platform::ProcessRunner* runner) {
  namespace messages = conversion::messages;
  // A null runner counts as exit code -1, so it is reported as a failure.
  const int exitCode = runner != nullptr ? runner->ExitCode() : -1;
  mIsConverting = false;
  mChapterLogPrefix.clear();
  UpdateProgress(false);
  // Only a whole book takes the output's place; anything else is removed with the other
  // temporary files.
  QString writeFailure;
  // A stop or a non-zero exit skips CommitBook, so the chosen output file is never touched in
  // those cases.
  if (!mStopRequested && exitCode == 0) {
    try {
      CommitBook();
    } catch (const std::exception& e) {
      writeFailure = conversion::ErrorText(e);
    }
  }
  CleanupTempFiles();
  // The final run's runner has ended; it goes once its event is over.
  if (mConversionShell) mConversionShell->deleteLater();
  mConversionShell = nullptr;
  if (mStopRequested) {
    ReportStatus(messages::kStoppedByUser);
  } else if (exitCode == 0) {
    ReportStatus(writeFailure.isEmpty() ? messages::kConversionComplete
                                        : messages::kUnableToWriteAudiobook + writeFailure);
  } else {
    ReportStatus(messages::kFFmpegExitedWithCode + QString::number(exitCode));
  }
  // Reset only after the status is chosen, because the status depends on it.
  mStopRequested = false;
  UpdateConvertButtonState();
}
