/*
 * Prepares the final run one track at a time, processing events as it goes. Each track is
 * re-encoded to a reduced MP3 temp file, and the audio that file decodes to is measured. The
 * measured length replaces the track's DurationMS, and the file is appended to mReducedTrackFiles
 * in track order; BuildChapterTimeline later reads those lengths. Any failure or stop drops the
 * current reduced file and returns false. Files already listed stay for the caller's
 * CleanupTempFiles.
 */
#include <exception>

#include "conversion/chapter_progress.h"
#include "conversion/commands.h"
#include "conversion/ffmpeg_output.h"
#include "conversion/gui/run_support.h"
#include "conversion/messages.h"
#include "conversion/text_files.h"
#include "main_window/win_main.h"

namespace {

namespace messages = conversion::messages;

// A reduced file that failed or was cut short is not listed; it goes at once.
void DropReducedFile(const platform::FileItem& file) { conversion::RemoveQuietly(file); }

}  // namespace

QString winMain::BuildReducedMP3Command(const platform::FileItem& source,
                                        const platform::FileItem& target) {
  return conversion::BuildReducedMP3Command(mFFmpegPath, source.NativePath(), target.NativePath());
}

bool winMain::PrepareReducedTracks() {
  // Cleared first, so files from an earlier run are never counted with this one.
  mReducedTrackFiles.clear();
  if (platform::ProgressBar* bar = ProgressIndicator()) {
    bar->SetVisible(true);
    bar->SetIndeterminate(false);
    // The maximum is at least 1, so the bar has a range even with no tracks.
    bar->SetMaximumValue(qMax<qsizetype>(1, mAudioTracks.size()));
    bar->SetValue(0);
  }

  const auto log = [this](const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) AddLogMessage(trimmed);
  };
  // The size is read anew on each pass, because events processed during the FFmpeg runs may change
  // mAudioTracks.
  for (qsizetype i = 0;; ++i) {
    if (i >= mAudioTracks.size()) break;
    if (mStopRequested) return false;
    // The bar shows the number of tracks finished so far. It moves to i + 1 once this track's file
    // is ready.
    if (platform::ProgressBar* bar = ProgressIndicator()) bar->SetValue(static_cast<double>(i));
    update();

    // A copy: the chapter editor may change the track while events are processed below.
    const project::AudioTrack track = mAudioTracks.at(i);
    // An empty path, a path FileItem rejects, or a missing file ends preparation with no log
    // message here.
    if (track.File.isEmpty()) return false;
    platform::FileItem source;
    try {
      source = platform::FileItem(track.File);
    } catch (const std::exception&) {
      return false;
    }
    if (!source.Exists()) return false;

    const platform::FileItem reduced =
        CreateTempFile(conversion::ReducedTrackPrefix(i + 1), conversion::kMP3Extension);
    if (reduced.IsNull()) return false;

    mChapterLogPrefix = conversion::ChapterLogPrefix(track.ChapterTitle, i + 1);
    const QString command = BuildReducedMP3Command(source, reduced);
    AddLogMessage(messages::kReducingSourceAudio);

    qint64 lengthMS = -1;
    try {
      const int exitCode =
          conversion::RunPolled(this, command, mStopRequested, conversion::OnStop::AskToStop, log);
      if (exitCode != 0) {
        AddLogMessage(messages::kReductionFailedWithExitCode + QString::number(exitCode));
        mChapterLogPrefix.clear();
        DropReducedFile(reduced);
        return false;
      }
      // The length of the audio the reduced file decodes to: the audio the final join plays.
      // The container's own estimate holds the encoder's delay and padding, which would move
      // every later chapter mark.
      // A stop ends the measurement at once; the conversion goes no further.
      QString progress;
      const int measureExit = conversion::RunPolled(
          this, conversion::BuildDecodedLengthCommand(mFFmpegPath, reduced.NativePath()),
          mStopRequested, conversion::OnStop::End, [&progress](const QString& text) { progress += text; });
      if (mStopRequested) {
        mChapterLogPrefix.clear();
        DropReducedFile(reduced);
        return false;
      }
      // A failed measurement counts as no length, even if part of its output could be read.
      lengthMS = measureExit == 0 ? conversion::ParseDecodedLengthMS(progress) : -1;
      if (lengthMS <= 0) {
        const QString details = progress.trimmed();
        // The collected FFmpeg output is logged only when the measurement itself failed.
        if (measureExit != 0 && !details.isEmpty()) AddLogMessage(details);
        AddLogMessage(messages::kReductionFailed + messages::kReducedLengthUnmeasured);
        mChapterLogPrefix.clear();
        DropReducedFile(reduced);
        return false;
      }
    } catch (const std::exception& e) {
      AddLogMessage(messages::kReductionFailed + conversion::ErrorText(e));
      mChapterLogPrefix.clear();
      DropReducedFile(reduced);
      return false;
    }

    // Checked again, because mAudioTracks may have shrunk while events were processed.
    if (i < mAudioTracks.size()) mAudioTracks[i].DurationMS = lengthMS;
    mReducedTrackFiles << reduced;
    AddLogMessage(messages::kReducedAudioReady);
    if (platform::ProgressBar* bar = ProgressIndicator()) bar->SetValue(static_cast<double>(i + 1));
    update();
  }

  mChapterLogPrefix.clear();
  // Once every track is done the bar shows busy until BeginChapterAssemblyProgress sets it up
  // again.
  if (platform::ProgressBar* bar = ProgressIndicator()) bar->SetIndeterminate(true);
  // Returns false when a stop arrived after the last track, or when the listed files no longer
  // match the current track count.
  return !mStopRequested && mReducedTrackFiles.size() == mAudioTracks.size();
}
