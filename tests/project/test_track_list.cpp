/*
 * Tests the pure track-list helpers: clamping or clearing the row to select, deriving the eleven
 * button states from track count, output path, tool readiness and conversion, building row text,
 * filling the chapter editor, and removing or moving tracks. Most cases are tables fed to
 * parameterized tests, and the editing tests chain RemoveTrackAt into RowToSelect to check the
 * selection that follows a removal.
 */
#include <gtest/gtest.h>

#include "project/track_list.h"

namespace {

using project::AudioTrack;
using project::AudioTracks;
using project::ButtonStates;

// One RowToSelect case. A requested -1 clears the selection and -2 keeps the current row, and
// either way the result is clamped to the last of the given rows.
struct SelectCase {
  qint64 requested;
  qint64 current;
  qsizetype rows;
  qint64 selected;
};

class RowToSelectTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(RowToSelectTest, ClampsOrClears) {
  const SelectCase& c = GetParam();
  EXPECT_EQ(project::RowToSelect(c.requested, c.current, c.rows), c.selected)
      << c.requested << " " << c.current << " " << c.rows;
}

// Trace {7, -1, 3, 2}: row 7 is past the three rows 0 to 2, so the last row, 2, is selected. Any
// case with zero rows yields -1, whatever was requested or kept.
INSTANTIATE_TEST_SUITE_P(Table, RowToSelectTest,
                         ::testing::Values(SelectCase{1, -1, 3, 1}, SelectCase{7, -1, 3, 2},
                                           SelectCase{-1, 1, 3, -1}, SelectCase{-5, 1, 3, -1},
                                           SelectCase{0, -1, 0, -1},
                                           SelectCase{-2, 4, 3, 2},  // kept row past the end: the last row
                                           SelectCase{-2, 1, 3, 1}, SelectCase{-2, -1, 3, -1},
                                           SelectCase{-2, 0, 0, -1}, SelectCase{3, -1, 3, 2}));

// A row is a track index only when it lies in [0, count); -1, the count itself and any row of an
// empty list all give -1.
TEST(SelectedTrackIndex, OnlyValidRows) {
  EXPECT_EQ(project::SelectedTrackIndex(-1, 3), -1);
  EXPECT_EQ(project::SelectedTrackIndex(0, 3), 0);
  EXPECT_EQ(project::SelectedTrackIndex(2, 3), 2);
  EXPECT_EQ(project::SelectedTrackIndex(3, 3), -1);
  EXPECT_EQ(project::SelectedTrackIndex(0, 0), -1);
}

// The flags string holds one '0' or '1' per button state, in the order of the comment below.
struct ButtonCase {
  const char* name;
  qsizetype tracks;
  const char* output;
  bool ready;
  bool converting;
  // Convert, Add, Remove, Up, Down, Browse, Save, Load, Stop visible, Stop enabled, list.
  const char* flags;
};

// Reads characters 0 to 10, so every flags string needs at least eleven characters.
ButtonStates FromFlags(const char* f) {
  auto on = [f](int i) { return f[i] == '1'; };
  return {on(0), on(1), on(2), on(3), on(4), on(5), on(6), on(7), on(8), on(9), on(10)};
}

class ButtonStatesTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonStatesTest, FollowTheFourFacts) {
  const ButtonCase& c = GetParam();
  EXPECT_EQ(project::ConvertButtonStates(c.tracks, project::IsOutputPathSet(QString::fromUtf8(c.output)),
                                         c.ready, c.converting),
            FromFlags(c.flags));
}

// While converting, only Stop is visible and enabled, even with no tracks. Otherwise Convert needs
// tracks, a set output path and a ready tool, and Remove, Up and Down need tracks. IsOutputPathSet
// treats a whitespace-only path like an empty one.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonStatesTest,
    ::testing::Values(ButtonCase{"NoTracks", 0, "/out.m4b", true, false, "01000111001"},
                      ButtonCase{"Ready", 2, "/out.m4b", true, false, "11111111001"},
                      ButtonCase{"FFmpegNotReady", 2, "/out.m4b", false, false, "01111111001"},
                      ButtonCase{"NoOutput", 2, "", true, false, "01111111001"},
                      ButtonCase{"BlankOutput", 2, "  \t ", true, false, "01111111001"},
                      ButtonCase{"Converting", 2, "/out.m4b", true, true, "00000000110"},
                      ButtonCase{"ConvertingNoTracks", 0, "", false, true, "00000000110"}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// 3'723'456 ms is 1 h 2 min 3.456 s, which TrackRows shows as "01:02:03", dropping the
// milliseconds.
AudioTracks ThreeTracks() {
  AudioTracks tracks = {AudioTrack(QStringLiteral("/a/A.mp3"), QStringLiteral("A.mp3")),
                        AudioTrack(QStringLiteral("/a/B.mp3"), QStringLiteral("B.mp3")),
                        AudioTrack(QStringLiteral("/a/C.mp3"), QStringLiteral("C.mp3"))};
  tracks[1].DurationMS = 3'723'456;
  tracks[2].ChapterTitle = QStringLiteral("Finale");
  return tracks;
}

QStringList Names(const AudioTracks& tracks) {
  QStringList names;
  for (const AudioTrack& t : tracks) names << t.DisplayName;
  return names;
}

TEST(TrackRows, OneRowPerTrackWithItsCells) {
  const QList<project::TrackRow> rows = project::TrackRows(ThreeTracks());
  ASSERT_EQ(rows.size(), 3);
  // An unmeasured track shows "Pending". Its chapter cell is "A" although only the third track's
  // title is set here.
  EXPECT_EQ(rows[0],
            (project::TrackRow{QStringLiteral("A.mp3"), QStringLiteral("Pending"), QStringLiteral("A")}));
  EXPECT_EQ(rows[1].duration, QStringLiteral("01:02:03"));
  EXPECT_EQ(rows[2].chapterTitle, QStringLiteral("Finale"));
}

// The editor takes the selected track's title and is enabled only when not converting. An index of
// -1, or one equal to the track count, gives the default state.
TEST(ChapterEditorState, SelectedTrackFillsTheField) {
  const AudioTracks tracks = ThreeTracks();
  EXPECT_EQ(project::ChapterEditorStateFor(tracks, -1, false), project::ChapterEditorState{});
  EXPECT_EQ(project::ChapterEditorStateFor(tracks, 2, false),
            (project::ChapterEditorState{QStringLiteral("Finale"), true}));
  EXPECT_EQ(project::ChapterEditorStateFor(tracks, 2, true),
            (project::ChapterEditorState{QStringLiteral("Finale"), false}));
  EXPECT_EQ(project::ChapterEditorStateFor(tracks, 3, false), project::ChapterEditorState{});
}

// An out-of-range index returns nullopt and leaves the list untouched. On success the returned row
// is meant for RowToSelect, which clamps it to the shortened list.
TEST(TrackEditing, RemoveSelectsTheFollowingTrackAtTheSameRow) {
  AudioTracks tracks = ThreeTracks();
  EXPECT_EQ(project::RemoveTrackAt(tracks, -1), std::nullopt);
  EXPECT_EQ(project::RemoveTrackAt(tracks, 3), std::nullopt);
  EXPECT_EQ(tracks.size(), 3);

  const std::optional<qint64> row = project::RemoveTrackAt(tracks, 1);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(Names(tracks), (QStringList{QStringLiteral("A.mp3"), QStringLiteral("C.mp3")}));
  EXPECT_EQ(project::RowToSelect(*row, -1, tracks.size()), 1);  // the former third track

  ASSERT_TRUE(project::RemoveTrackAt(tracks, 1).has_value());
  // Removing C from [A, C] leaves one track, so row 1 clamps to row 0.
  EXPECT_EQ(project::RowToSelect(1, -1, tracks.size()), 0);  // the last row was removed
  ASSERT_TRUE(project::RemoveTrackAt(tracks, 0).has_value());
  EXPECT_EQ(project::RowToSelect(0, -1, tracks.size()), -1);
}

// MoveTrack takes an index and a step and returns the new index, or nullopt when either end would
// leave the list. The whole track moves, so its chapter title travels with it.
TEST(TrackEditing, MoveStopsAtBothEnds) {
  AudioTracks tracks = ThreeTracks();
  EXPECT_EQ(project::MoveTrack(tracks, 0, -1), std::nullopt);
  EXPECT_EQ(project::MoveTrack(tracks, 2, 1), std::nullopt);
  EXPECT_EQ(project::MoveTrack(tracks, -1, 1), std::nullopt);
  EXPECT_EQ(Names(tracks), Names(ThreeTracks()));

  EXPECT_EQ(project::MoveTrack(tracks, 0, 1), 1);
  EXPECT_EQ(Names(tracks),
            (QStringList{QStringLiteral("B.mp3"), QStringLiteral("A.mp3"), QStringLiteral("C.mp3")}));
  EXPECT_EQ(project::MoveTrack(tracks, 2, -1), 1);
  EXPECT_EQ(Names(tracks),
            (QStringList{QStringLiteral("B.mp3"), QStringLiteral("C.mp3"), QStringLiteral("A.mp3")}));
  EXPECT_EQ(tracks[1].ChapterTitle, QStringLiteral("Finale"));
}

}  // namespace
