/*
 * Saves and loads the project's settings through the main window: the title, the output path, and
 * each track's file and chapter title. Both actions start with a dialog whose start folder is
 * built from the project file's path and the output text. The chosen file becomes the project file
 * only after a successful save or load. Loading replaces every track, skipping missing files and
 * logging each skipped or failed line, and returns those log lines to the caller.
 */
#include "project/settings_file.h"

#include <QDir>
#include <exception>

#include "main_window/win_main.h"
#include "platform/core/folders.h"
#include "platform/gui/dialogs.h"
#include "project/file_types.h"
#include "project/gui/dialog_file_type.h"
#include "project/messages.h"

namespace msg = project::messages;

namespace {

QString Reason(const std::exception& e) {
  return QString::fromUtf8(e.what());
}

}  // namespace

platform::FileItem winMain::ProjectDialogFolder() const {
  return platform::DialogStartFolder(
      {mProjectFile.Path(), OutputField() ? OutputField()->Text().trimmed() : QString()});
}

void winMain::SaveSettingsPressed() {
  const QString title = TitleField() ? TitleField()->Text() : QString();
  platform::FileItem chosen;
  try {
    chosen = platform::ShowSaveDialog(msg::SaveSettingsPrompt(), project::SuggestedSettingsFileName(title),
                                      project::DialogFileType(project::FileTypeGroup1::Settings()),
                                      ProjectDialogFolder());
  } catch (const std::exception& e) {
    ReportStatus(msg::UnableToSelectSaveLocation(Reason(e)));
    return;
  }
  if (chosen.IsNull()) return;

  try {
    project::ProjectSettings settings;
    settings.title = TitleField() ? TitleField()->Text() : QString();
    settings.outputPath = OutputField() ? OutputField()->Text() : QString();
    // Paths are stored with native separators. Durations are not saved; they are measured again on
    // load when ffmpeg is ready.
    for (const project::AudioTrack& track : mAudioTracks) {
      settings.tracks.append({QDir::toNativeSeparators(track.File), track.ChapterTitle});
    }
    project::SaveSettingsFile(chosen.NativePath(), settings);
    // This is reached only when SaveSettingsFile returned without throwing, so a failed save keeps
    // the previous project file.
    mProjectFile = chosen;
    ReportStatus(msg::SettingsSavedTo(chosen.NativePath()));
  } catch (const std::exception& e) {
    ReportStatus(msg::UnableToSaveSettings(Reason(e)));
  }
}

void winMain::LoadSettingsPressed() {
  platform::FileItem chosen;
  try {
    chosen = platform::ShowOpenDialog(msg::LoadSettingsPrompt(),
                                      project::DialogFileType(project::FileTypeGroup1::Settings()),
                                      ProjectDialogFolder());
  } catch (const std::exception& e) {
    ReportStatus(msg::UnableToSelectSettingsFile(Reason(e)));
    return;
  }
  if (chosen.IsNull()) return;
  OpenSettingsFile(chosen);
}

QStringList winMain::OpenSettingsFile(const platform::FileItem& chosen) {
  QStringList leftOut;
  const auto leaveOut = [this, &leftOut](const QString& line) {
    AddLogMessage(line);
    leftOut << line;
  };
  // A missing file ends here with an empty list and leaves the window's fields and tracks
  // unchanged.
  if (!chosen.Exists()) {
    ReportStatus(msg::SettingsFileNotFound());
    return leftOut;
  }

  try {
    const project::LoadResult loaded = project::LoadSettingsFile(chosen.NativePath());
    if (TitleField()) TitleField()->SetText(loaded.settings.title);
    if (OutputField()) OutputField()->SetText(loaded.settings.outputPath);
    // From here the old tracks are gone. Each line is tried on its own, so a bad line is logged
    // and skipped without ending the load.
    mAudioTracks.clear();
    for (const project::LoadedTrackLine& line : loaded.trackLines) {
      try {
        const platform::FileItem file(line.path);
        if (!file.Exists()) {
          leaveOut(msg::SkippedMissingFile(line.pathText));
          continue;
        }
        project::AudioTrack track(file.Path(), file.DisplayName());
        track.ChapterTitle = line.chapterTitle;
        // The duration is measured only when ffmpeg is ready; a failed probe stores -1.
        if (mFFmpegReady) track.DurationMS = FetchDurationMS(file);
        mAudioTracks.append(track);
      } catch (const std::exception& e) {
        leaveOut(msg::CouldNotLoadTrack(line.pathText, Reason(e)));
      }
    }
    RefreshFilesList(-2);
    UpdateConvertButtonState();
    mProjectFile = chosen;
    ReportStatus(msg::SettingsLoadedFrom(chosen.NativePath()));
  } catch (const std::exception& e) {
    ReportStatus(msg::UnableToLoadSettings(Reason(e)));
  }
  return leftOut;
}
