#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

void winMain::AddFilesPressed() {}
void winMain::AddTracksFromDialog(const QList<platform::FileItem>& /*files*/) {}
void winMain::ApplyChapterEditor(bool /*refreshList*/) {}
void winMain::ChapterApplyPressed() {}
void winMain::MoveDownPressed() {}
void winMain::MoveSelectedTrack(qint64 /*step*/) {}
void winMain::MoveUpPressed() {}
void winMain::OnChapterFieldTextChanged() {}
void winMain::OnFilesSelectionChanged() {}
void winMain::RefreshFilesList(qint64 /*selectIndex*/) {}
void winMain::RemoveFilesPressed() {}
qint64 winMain::SelectedTrackIndex() { return -1; }
void winMain::UpdateChapterEditor() {}
void winMain::UpdateConvertButtonState() {}
