/*
 * Turns the track list and the selection into what the window shows: table rows, the row to
 * select, button states and the chapter editor's contents. It also removes or moves tracks and
 * answers the row to select next. The functions keep no state; the caller rebuilds the rows from
 * TrackRows and passes the answered row on to RowToSelect.
 */
#include "project/track_list.h"

namespace project {

QList<TrackRow> TrackRows(const AudioTracks& tracks) {
  QList<TrackRow> rows;
  rows.reserve(tracks.size());
  for (const AudioTrack& track : tracks)
    rows.append({track.DisplayName, track.DurationString(), track.ChapterTitle});
  return rows;
}

qint64 RowToSelect(qint64 requested, qint64 currentRow, qsizetype rowCount) {
  const qint64 row = requested == kKeepSelection ? currentRow : requested;
  if (row < 0 || rowCount <= 0) return -1;
  // A row past the end is clamped to the last row: row 5 asked of 3 rows, or kKeepSelection with
  // currentRow 5, gives 2.
  return row < rowCount ? row : rowCount - 1;
}

qint64 SelectedTrackIndex(qint64 selectedRow, qsizetype trackCount) {
  return selectedRow >= 0 && selectedRow < trackCount ? selectedRow : -1;
}

bool IsOutputPathSet(const QString& outputText) {
  return !outputText.trimmed().isEmpty();
}

ButtonStates ConvertButtonStates(qsizetype trackCount, bool outputPathSet, bool ffmpegReady,
                                 bool converting) {
  const bool tracksPresent = trackCount > 0;
  ButtonStates s;
  // Convert also needs tracks, an output path and a ready ffmpeg, while converting turns off every
  // control but Stop.
  s.convertEnabled = tracksPresent && outputPathSet && ffmpegReady && !converting;
  s.addEnabled = !converting;
  s.removeEnabled = tracksPresent && !converting;
  s.moveUpEnabled = tracksPresent && !converting;
  s.moveDownEnabled = tracksPresent && !converting;
  s.browseOutputEnabled = !converting;
  s.saveSettingsEnabled = !converting;
  s.loadSettingsEnabled = !converting;
  s.stopVisible = converting;
  s.stopEnabled = converting;
  s.filesListEnabled = !converting;
  return s;
}

ChapterEditorState ChapterEditorStateFor(const AudioTracks& tracks, qint64 selectedIndex, bool converting) {
  if (selectedIndex < 0 || selectedIndex >= tracks.size()) return {};
  return {tracks.at(selectedIndex).ChapterTitle, !converting};
}

std::optional<qint64> RemoveTrackAt(AudioTracks& tracks, qint64 row) {
  if (row < 0 || row >= tracks.size()) return std::nullopt;
  tracks.removeAt(row);
  // When the removed track was the last, this row is now past the end, and RowToSelect clamps it
  // to the new last row.
  return row;
}

std::optional<qint64> MoveTrack(AudioTracks& tracks, qint64 row, qint64 offset) {
  if (row < 0 || row >= tracks.size()) return std::nullopt;
  const qint64 target = row + offset;
  if (target < 0 || target >= tracks.size()) return std::nullopt;
  tracks.move(row, target);
  return target;
}

}  // namespace project
