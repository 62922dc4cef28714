/*
 * Keeps the main window's file list, chapter editor and buttons in step with mAudioTracks. Changes
 * to the tracks, such as adding, removing, moving or editing a chapter title, go through
 * RefreshFilesList. It rebuilds every row from the tracks, selects a row, and then updates the
 * chapter editor and the button states. The chapter field edits the selected track as the user
 * types; FlagScope and mUpdatingChapterEditor keep the editor's own text updates from writing
 * back.
 */
#include "project/track_list.h"

#include <exception>

#include "main_window/win_main.h"
#include "platform/core/folders.h"
#include "platform/gui/dialogs.h"
#include "project/gui/dialog_file_type.h"
#include "project/file_types.h"
#include "project/messages.h"

namespace {

// Column 2 of each row holds the chapter title, and column 1 holds the duration text.
constexpr qint64 kChapterTitleColumn = 2;

// Sets a flag for the life of the scope and puts its previous value back afterwards.
class FlagScope final {
 public:
  // Saving the old value lets scopes nest: when an outer scope is still open, an inner one puts
  // back true, not false.
  explicit FlagScope(bool& flag) : mFlag(flag), mPrevious(flag) { mFlag = true; }
  ~FlagScope() { mFlag = mPrevious; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& mFlag;
  bool mPrevious;
};

}  // namespace

qint64 winMain::SelectedTrackIndex() {
  platform::ListBox* list = FilesList();
  if (list == nullptr) return -1;
  return project::SelectedTrackIndex(list->SelectedRowIndex(), mAudioTracks.size());
}

void winMain::RefreshFilesList(qint64 selectIndex) {
  platform::ListBox* list = FilesList();
  if (list == nullptr) return;
  // Only kKeepSelection reads the current row, and it does so before the rows are removed; any
  // other index ignores it.
  const qint64 currentRow = selectIndex == project::kKeepSelection ? list->SelectedRowIndex() : -1;
  list->RemoveAllRows();
  for (const project::TrackRow& row : project::TrackRows(mAudioTracks)) {
    list->AddRow(row.file);
    const qint64 last = list->LastRowIndex();
    list->SetCellTextAt(last, 1, row.duration);
    list->SetCellTextAt(last, kChapterTitleColumn, row.chapterTitle);
  }
  list->SetSelectedRowIndex(project::RowToSelect(selectIndex, currentRow, list->RowCount()));
  // The chapter editor reads the new selection, so it is updated only after the rows and the
  // selection are set.
  UpdateChapterEditor();
  UpdateConvertButtonState();
}

void winMain::UpdateConvertButtonState() {
  platform::PushButton* convert = ConvertButton();
  if (convert == nullptr) return;
  const platform::TextField* output = OutputField();
  const project::ButtonStates states = project::ConvertButtonStates(
      mAudioTracks.size(), project::IsOutputPathSet(output != nullptr ? output->Text() : QString()),
      mFFmpegReady, mIsConverting);
  const auto enable = [](platform::Control* control, bool enabled) {
    if (control != nullptr) control->SetEnabled(enabled);
  };
  enable(convert, states.convertEnabled);
  enable(AddButton(), states.addEnabled);
  enable(RemoveButton(), states.removeEnabled);
  enable(MoveUpButton(), states.moveUpEnabled);
  enable(MoveDownButton(), states.moveDownEnabled);
  enable(BrowseOutputButton(), states.browseOutputEnabled);
  enable(SaveSettingsButton(), states.saveSettingsEnabled);
  enable(LoadSettingsButton(), states.loadSettingsEnabled);
  if (platform::PushButton* stop = StopButton()) {
    stop->SetVisible(states.stopVisible);
    stop->SetEnabled(states.stopEnabled);
  }
  enable(FilesList(), states.filesListEnabled);
  // Because this runs from RefreshFilesList too, a list refresh updates the chapter editor twice.
  UpdateChapterEditor();
}

void winMain::UpdateChapterEditor() {
  platform::TextField* field = ChapterField();
  if (field == nullptr) return;
  const project::ChapterEditorState state =
      project::ChapterEditorStateFor(mAudioTracks, SelectedTrackIndex(), mIsConverting);
  {
    // Setting the text raises the field's text change; the flag keeps it from reaching a track.
    FlagScope filling(mUpdatingChapterEditor);
    field->SetText(state.fieldText);
  }
  if (platform::PushButton* apply = ChapterApplyButton()) apply->SetEnabled(state.applyEnabled);
}

void winMain::ApplyChapterEditor(bool refreshList) {
  const platform::TextField* field = ChapterField();
  if (field == nullptr) return;
  const qint64 index = SelectedTrackIndex();
  if (index < 0) return;
  const QString title = field->Text().trimmed();
  // The title is trimmed before it is stored, while the field keeps the text as typed.
  mAudioTracks[index].ChapterTitle = title;
  platform::ListBox* list = FilesList();
  if (list == nullptr) return;
  // While typing (refreshList false), only the one cell is rewritten, so the list keeps its rows
  // and selection; the index check skips the cell when the list has fewer rows.
  if (refreshList) {
    RefreshFilesList(index);
  } else if (index <= list->LastRowIndex()) {
    list->SetCellTextAt(index, kChapterTitleColumn, title);
  }
}

void winMain::ChapterApplyPressed() {
  ApplyChapterEditor(true);
}

void winMain::OnChapterFieldTextChanged() {
  if (mUpdatingChapterEditor) return;
  ApplyChapterEditor(false);
}

void winMain::OnFilesSelectionChanged() {
  UpdateChapterEditor();
}

void winMain::AddFilesPressed() {
  platform::FileItem chosen;
  try {
    const QString lastTrack = mAudioTracks.isEmpty() ? QString() : mAudioTracks.last().File;
    chosen = platform::ShowOpenDialog(project::messages::AddFilePrompt(),
                                      project::DialogFileType(project::FileTypeGroup1::AudioInput()),
                                      platform::DialogStartFolder({lastTrack, mProjectFile.Path()}));
  } catch (const std::exception& e) {
    ReportStatus(project::messages::UnableToOpenFileDialog(QString::fromUtf8(e.what())));
    return;
  }
  if (chosen.IsNull()) return;
  AddTracksFromDialog({chosen});
}

void winMain::AddTracksFromDialog(const QList<platform::FileItem>& files) {
  if (files.isEmpty()) return;
  for (const platform::FileItem& file : files) {
    // Null or vanished files are skipped without a message.
    if (file.IsNull() || !file.Exists()) continue;
    project::AudioTrack track(file.NativePath(), file.DisplayName());
    // Without ffmpeg the duration is -1, the same value a failed probe gives.
    track.DurationMS = mFFmpegReady ? FetchDurationMS(file) : -1;
    mAudioTracks.append(track);
  }
  // The last track is selected. When every file was skipped, this is the previously last track, or
  // -1 with an empty list. RefreshDurations then retries tracks whose duration is 0 or less.
  RefreshFilesList(mAudioTracks.size() - 1);
  RefreshDurations(false);
}

void winMain::RemoveFilesPressed() {
  platform::ListBox* list = FilesList();
  if (list == nullptr) return;
  // RemoveTrackAt answers the row to select only when a track was removed; otherwise the list is
  // left as it is.
  if (const auto row = project::RemoveTrackAt(mAudioTracks, list->SelectedRowIndex())) RefreshFilesList(*row);
}

void winMain::MoveUpPressed() {
  MoveSelectedTrack(-1);
}

void winMain::MoveDownPressed() {
  MoveSelectedTrack(1);
}

void winMain::MoveSelectedTrack(qint64 step) {
  platform::ListBox* list = FilesList();
  if (list == nullptr) return;
  // Step -1 moves up and 1 moves down. The list is rebuilt only when MoveTrack answers a target
  // row, which is then selected.
  if (const auto target = project::MoveTrack(mAudioTracks, list->SelectedRowIndex(), step))
    RefreshFilesList(*target);
}
