#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "project/audio_track.h"

namespace project {

// Row to select that keeps the list's current selection.
inline constexpr qint64 kKeepSelection = -2;

// The three cells of one track list row: "File", "Duration", "Chapter Title".
struct TrackRow {
  QString file;
  QString duration;
  QString chapterTitle;
  bool operator==(const TrackRow&) const = default;
};

// One row per track, in track order.
QList<TrackRow> TrackRows(const AudioTracks& tracks);

// The row selected after a rebuild. `requested` is the row asked for (kKeepSelection takes
// `currentRow`, the row selected before the rebuild, -1 for none). A row past the end selects the
// last row; a negative row, or an empty list, selects nothing (-1).
qint64 RowToSelect(qint64 requested, qint64 currentRow, qsizetype rowCount);

// The selected row when it is a valid track index, else -1.
qint64 SelectedTrackIndex(qint64 selectedRow, qsizetype trackCount);

// "Output path set": the output field's text is not blank (pass an empty text when the field
// does not exist).
bool IsOutputPathSet(const QString& outputText);

// Enabled and visible states set by UpdateConvertButtonState, in the order they are set.
struct ButtonStates {
  bool convertEnabled = false;
  bool addEnabled = false;
  bool removeEnabled = false;
  bool moveUpEnabled = false;
  bool moveDownEnabled = false;
  bool browseOutputEnabled = false;
  bool saveSettingsEnabled = false;
  bool loadSettingsEnabled = false;
  bool stopVisible = false;
  bool stopEnabled = false;
  bool filesListEnabled = false;
  bool operator==(const ButtonStates&) const = default;
};

ButtonStates ConvertButtonStates(qsizetype trackCount, bool outputPathSet, bool ffmpegReady, bool converting);

// What UpdateChapterEditor puts into the chapter editor for the selected track index (-1 for
// none): the field's text and whether "Update Chapter" is enabled.
struct ChapterEditorState {
  QString fieldText;
  bool applyEnabled = false;
  bool operator==(const ChapterEditorState&) const = default;
};

ChapterEditorState ChapterEditorStateFor(const AudioTracks& tracks, qint64 selectedIndex, bool converting);

// Removes the track at `row` when it is a valid index and answers the row to pass to
// RefreshFilesList (the same row); answers nothing, changing nothing, otherwise.
std::optional<qint64> RemoveTrackAt(AudioTracks& tracks, qint64 row);

// Moves the track at `row` by `offset` when both the row and its target are valid indexes and
// answers the target row to select; answers nothing, changing nothing, otherwise.
std::optional<qint64> MoveTrack(AudioTracks& tracks, qint64 row, qint64 offset);

}  // namespace project
