/*
 * Tests how RefreshFilesList rebuilds the track list. It covers the row text, the selection rules
 * for requested rows, the Pending and time formats of the Duration cell, and the enabled state of
 * each control for combinations of tracks, output path, FFmpeg readiness and conversion.
 * TrackListTest builds AudioTrack values straight into the window's array, cycling through a
 * five-entry table of durations. ChapterEditorTest starts from three listed tracks with row 0
 * selected. It checks that selecting a row fills the title editor, that typing changes only the
 * title cell, and that Update Chapter rebuilds the list.
 */
#include <gtest/gtest.h>

#include <array>

#include "project/window_tools.h"

namespace {

using project_window_test::Access;
using project_window_test::Row;
using project_window_test::WindowFixture;

// The window with three tracks whose durations cover every kind of "Duration" cell.
class TrackListTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A nonblank output path, so that only the tracks, FFmpeg readiness and conversion decide
    // whether Convert is enabled.
    W().OutputField()->SetText(QStringLiteral("/books/out.m4b"));
  }

  // The kinds are cycled with i % 5, so MakeTracks(7) gives the five kinds and then Chapter 01 and
  // Part 2 again. Durations of -1 and 0 cover both cases that show Pending.
  void MakeTracks(int count) {
    const struct {
      const char* name;
      qint64 ms;
    } kinds[] = {{"Chapter 01.mp3", 754'321},
                 {"Part 2.wav", -1},
                 {"Epilogue.aac", 3'723'456},
                 {"Bonus.mp3", 0},
                 {"Credits.mp3", 59'999}};
    for (int i = 0; i < count; ++i) {
      const QString name = QString::fromUtf8(kinds[i % 5].name);
      project::AudioTrack track(QStringLiteral("/books/") + name, name);
      track.DurationMS = kinds[i % 5].ms;
      Tracks().append(track);
    }
  }

  // The expected rows come from each track's own DurationString and ChapterTitle, so the rebuilt
  // list is compared against the model.
  std::vector<Row> ExpectedRows() {
    std::vector<Row> rows;
    for (const project::AudioTrack& t : Tracks())
      rows.push_back({t.DisplayName, t.DurationString(), t.ChapterTitle});
    return rows;
  }
};

struct SelectionCase {
  const char* name;
  int tracks;        // tracks shown first
  qint64 selected;   // row selected then
  int removed;       // tracks then dropped from the end of the array
  qint64 requested;  // row passed to RefreshFilesList
  qint64 expected;   // row selected afterwards
};

class RefreshSelectionTest : public TrackListTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(RefreshSelectionTest, RebuildsEveryRowAndSelectsByTheRules) {
  const SelectionCase& c = GetParam();
  MakeTracks(c.tracks);
  // A first refresh with -1 creates the rows with nothing selected, so that SelectRow has rows to
  // pick from.
  Access::RefreshFilesList(W(), -1);
  SelectRow(c.selected);
  // The tracks are dropped from the array without a refresh, so the list still holds the old rows
  // and the old selection when RefreshFilesList runs.
  for (int i = 0; i < c.removed; ++i) Tracks().removeLast();

  Access::RefreshFilesList(W(), c.requested);

  EXPECT_EQ(Rows(), ExpectedRows());
  EXPECT_EQ(SelectedRow(), c.expected);
  EXPECT_EQ(Access::SelectedTrackIndex(W()), c.expected);
  // The chapter editor and the buttons follow the rebuilt list.
  EXPECT_EQ(W().ChapterField()->Text(), c.expected >= 0 ? Tracks()[c.expected].ChapterTitle : QString());
  EXPECT_EQ(W().ChapterApplyButton()->Enabled(), c.expected >= 0);
  EXPECT_EQ(W().RemoveButton()->Enabled(), !Tracks().isEmpty());
}

// A requested row past the end is clamped to the last row (7 with three tracks gives 2). -2 keeps
// the current row, clamped to the new end (row 4 of five, minus two tracks, gives 2). -1 and any
// other negative clear the selection, and an empty book has no selection.
INSTANTIATE_TEST_SUITE_P(Table, RefreshSelectionTest,
                         ::testing::Values(SelectionCase{"PastTheEnd", 3, -1, 0, 7, 2},
                                           SelectionCase{"InRange", 3, -1, 0, 1, 1},
                                           SelectionCase{"MinusOne", 3, 1, 0, -1, -1},
                                           SelectionCase{"OtherNegative", 3, 1, 0, -5, -1},
                                           SelectionCase{"EmptyBook", 0, -1, 0, 0, -1},
                                           SelectionCase{"KeepRowNumber", 3, 1, 0, -2, 1},
                                           SelectionCase{"KeepPastTheNewEnd", 5, 4, 2, -2, 2},
                                           SelectionCase{"KeepNothing", 3, -1, 0, -2, -1},
                                           SelectionCase{"KeepOnEmptiedBook", 2, 1, 2, -2, -1}),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) {
                           return std::string(info.param.name);
                         });

// 754321 ms is 12 min 34 s, shown as "12:34". 3723456 ms is 1 h 2 min 3 s, shown as "01:02:03".
// 59999 ms shows as "00:59", so leftover milliseconds are cut off rather than rounded up.
TEST_F(TrackListTest, DurationCellsShowPendingOrTheTime) {
  MakeTracks(5);
  Access::RefreshFilesList(W(), 0);
  const std::vector<Row> expected = {
      {QStringLiteral("Chapter 01.mp3"), QStringLiteral("12:34"), QStringLiteral("Chapter 01")},
      {QStringLiteral("Part 2.wav"), QStringLiteral("Pending"), QStringLiteral("Part 2")},
      {QStringLiteral("Epilogue.aac"), QStringLiteral("01:02:03"), QStringLiteral("Epilogue")},
      {QStringLiteral("Bonus.mp3"), QStringLiteral("Pending"), QStringLiteral("Bonus")},
      {QStringLiteral("Credits.mp3"), QStringLiteral("00:59"), QStringLiteral("Credits")}};
  EXPECT_EQ(Rows(), expected);
}

// One control-state case: the track count, the output text, the FFmpeg and conversion flags, and
// the row passed to RefreshFilesList.
struct ButtonCase {
  const char* name;
  int tracks;
  const char* output;
  bool ffmpegReady;
  bool converting;
  qint64 select;
  // Expected: Convert, Add, Remove, Move Up, Move Down, Browse, Save, Load, Stop visible,
  // Stop enabled, track list, Update Chapter.
  std::array<bool, 12> states;
};

class ButtonStateTest : public TrackListTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonStateTest, FollowTracksOutputFFmpegAndConversion) {
  const ButtonCase& c = GetParam();
  MakeTracks(c.tracks);
  W().OutputField()->SetText(QString::fromUtf8(c.output));
  Access::FFmpegReady(W()) = c.ffmpegReady;
  Access::IsConverting(W()) = c.converting;
  // The refresh is the step that re-evaluates every control from the values set above.
  Access::RefreshFilesList(W(), c.select);

  const std::array<bool, 12> actual = {
      W().ConvertButton()->Enabled(),      W().AddButton()->Enabled(),
      W().RemoveButton()->Enabled(),       W().MoveUpButton()->Enabled(),
      W().MoveDownButton()->Enabled(),     W().BrowseOutputButton()->Enabled(),
      W().SaveSettingsButton()->Enabled(), W().LoadSettingsButton()->Enabled(),
      W().StopButton()->Visible(),         W().StopButton()->Enabled(),
      W().FilesList()->Enabled(),          W().ChapterApplyButton()->Enabled()};
  EXPECT_EQ(actual, c.states);
  // The text fields and Clear Log stay usable in every state.
  for (platform::Control* always : std::initializer_list<platform::Control*>{
           W().TitleField(), W().OutputField(), W().ChapterField(), W().ClearLogButton()})
    EXPECT_TRUE(always->Enabled()) << always->Name().toStdString();
  EXPECT_FALSE(W().ChapterField()->ReadOnly());
  // The table only passes 0 or -1, so a selection always means row 0.
  EXPECT_EQ(W().ChapterField()->Text(), c.select >= 0 && c.tracks > 0 ? Tracks()[0].ChapterTitle : QString());
}

constexpr bool T = true;
constexpr bool F = false;

// Convert needs tracks, an output path that is not blank (whitespace alone counts as blank),
// FFmpeg ready and no conversion running. Remove and Move stay enabled without a selection, but
// Update Chapter does not. Converting disables everything listed except Stop, which is shown and
// enabled.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonStateTest,
    ::testing::Values(
        ButtonCase{"NoTracks", 0, "/b/o.m4b", T, F, -1, {F, T, F, F, F, T, T, T, F, F, T, F}},
        ButtonCase{"TracksReady", 2, "/b/o.m4b", T, F, 0, {T, T, T, T, T, T, T, T, F, F, T, T}},
        ButtonCase{"FFmpegNotReady", 2, "/b/o.m4b", F, F, 0, {F, T, T, T, T, T, T, T, F, F, T, T}},
        ButtonCase{"BlankOutput", 2, "   ", T, F, 0, {F, T, T, T, T, T, T, T, F, F, T, T}},
        ButtonCase{"NoSelection", 2, "/b/o.m4b", T, F, -1, {T, T, T, T, T, T, T, T, F, F, T, F}},
        ButtonCase{"Converting", 2, "/b/o.m4b", T, T, 0, {F, F, F, F, F, F, F, F, T, T, F, F}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// Clearing the output field leaves Convert enabled until UpdateConvertButtonState is called, which
// then sees the empty path and disables it.
TEST_F(TrackListTest, TypingAnOutputPathDoesNotReevaluateTheButtons) {
  MakeTracks(1);
  Access::FFmpegReady(W()) = true;
  Access::RefreshFilesList(W(), 0);
  ASSERT_TRUE(W().ConvertButton()->Enabled());
  W().OutputField()->LineEdit()->selectAll();
  PressKey(W().OutputField(), Qt::Key_Backspace);
  EXPECT_EQ(W().OutputField()->Text(), QString());
  EXPECT_TRUE(W().ConvertButton()->Enabled());
  Access::UpdateConvertButtonState(W());
  EXPECT_FALSE(W().ConvertButton()->Enabled());
}

// Three tracks listed, the first selected.
class ChapterEditorTest : public TrackListTest {
 protected:
  void SetUp() override {
    TrackListTest::SetUp();
    // Each test starts with three listed tracks and row 0 selected, so the chapter field already
    // holds "Chapter 01".
    MakeTracks(3);
    Access::RefreshFilesList(W(), 0);
  }

  platform::TextField* Field() { return W().ChapterField(); }

  // Ctrl+A selects all of the field's text before the next key press or typing replaces it.
  void SelectAllInField() { PressKey(Field(), Qt::Key_A, Qt::ControlModifier); }
};

// Selecting a row copies the stored title into the field without trimming. The title, the rows and
// the row tags stay untouched, and the editor's updating flag is false again afterwards.
TEST_F(ChapterEditorTest, FillingTheFieldFromATrackChangesNoTrack) {
  // A stored title that typing would trim: filling the editor must leave it as it is.
  Tracks()[1].ChapterTitle = QStringLiteral("  Spaced title  ");
  const std::vector<Row> rows = Rows();
  const qint64 tagged = TagRows();

  SelectRow(1);

  EXPECT_EQ(Field()->Text(), QStringLiteral("  Spaced title  "));
  EXPECT_EQ(Tracks()[1].ChapterTitle, QStringLiteral("  Spaced title  "));
  EXPECT_EQ(Rows(), rows) << "the list shows what it showed";
  EXPECT_EQ(TaggedRows(), tagged) << "the list was not rebuilt";
  EXPECT_FALSE(Access::UpdatingChapterEditor(W()));
  EXPECT_TRUE(W().ChapterApplyButton()->Enabled());

  // Clearing the selection empties the field and disables Update Chapter, but keeps the stored
  // title.
  SelectRow(-1);
  EXPECT_EQ(Field()->Text(), QString());
  EXPECT_FALSE(W().ChapterApplyButton()->Enabled());
  EXPECT_EQ(ChapterTitles(), (QStringList{QStringLiteral("Chapter 01"), QStringLiteral("  Spaced title  "),
                                          QStringLiteral("Epilogue")}));
}

// Typing "  Intro " stores the trimmed "Intro" and rewrites only that row's title cell in place.
// The field keeps the typed text, with the cursor at 8, its length. Update Chapter then rebuilds
// every row and refills the field with the trimmed title.
TEST_F(ChapterEditorTest, TypingUpdatesOnlyTheTitleCellThenUpdateChapterRebuilds) {
  SelectRow(1);
  std::vector<Row> rows = Rows();
  const qint64 tagged = TagRows();

  SelectAllInField();
  Type(Field(), QStringLiteral("  Intro "));

  EXPECT_EQ(Tracks()[1].ChapterTitle, QStringLiteral("Intro"));
  rows[1][2] = QStringLiteral("Intro");
  EXPECT_EQ(Rows(), rows) << "only the title cell changed";
  EXPECT_EQ(TaggedRows(), tagged) << "no rebuild while typing";
  EXPECT_EQ(Field()->Text(), QStringLiteral("  Intro ")) << "the field keeps what was typed";
  EXPECT_EQ(Field()->LineEdit()->cursorPosition(), 8);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(ChapterTitles(),
            (QStringList{QStringLiteral("Chapter 01"), QStringLiteral("Intro"), QStringLiteral("Epilogue")}));

  Press(W().ChapterApplyButton());

  EXPECT_EQ(TaggedRows(), 0) << "Update Chapter rebuilds the list";
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(Field()->Text(), QStringLiteral("Intro"));
  EXPECT_EQ(Tracks()[1].ChapterTitle, QStringLiteral("Intro"));
}

// An empty title is stored as it is, and the file column of the row is unaffected.
TEST_F(ChapterEditorTest, DeletingAllTextStoresAnEmptyTitle) {
  SelectRow(2);
  SelectAllInField();
  PressKey(Field(), Qt::Key_Backspace);
  EXPECT_EQ(Tracks()[2].ChapterTitle, QString());
  EXPECT_EQ(Rows()[2][2], QString());
  EXPECT_EQ(Rows()[2][0], QStringLiteral("Epilogue.aac"));
}

// With no track selected, typed text stays in the field only, and the disabled Update Chapter
// button ignores the press.
TEST_F(ChapterEditorTest, WithoutASelectedTrackTypingChangesNothing) {
  SelectRow(-1);
  const std::vector<Row> rows = Rows();
  Type(Field(), QStringLiteral("stray"));
  Press(W().ChapterApplyButton());  // disabled: the press does nothing
  EXPECT_EQ(Field()->Text(), QStringLiteral("stray"));
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(ChapterTitles(), (QStringList{QStringLiteral("Chapter 01"), QStringLiteral("Part 2"),
                                          QStringLiteral("Epilogue")}));
}

// During a conversion, row 0 is still selected, so typing at the end of "Chapter 01" updates that
// track and its cell. When the conversion ends, UpdateConvertButtonState refills the field from
// the stored, trimmed title, which drops the trailing space.
TEST_F(ChapterEditorTest, DuringAConversionTheFieldStillEditsTheSelectedTrack) {
  Access::IsConverting(W()) = true;
  Access::UpdateConvertButtonState(W());
  EXPECT_FALSE(W().FilesList()->Enabled());
  EXPECT_FALSE(W().ChapterApplyButton()->Enabled());
  EXPECT_TRUE(Field()->Enabled());

  Type(Field(), QStringLiteral(" (new) "));
  EXPECT_EQ(Tracks()[0].ChapterTitle, QStringLiteral("Chapter 01 (new)"));
  EXPECT_EQ(Rows()[0][2], QStringLiteral("Chapter 01 (new)"));
  EXPECT_EQ(Field()->Text(), QStringLiteral("Chapter 01 (new) "));

  Access::IsConverting(W()) = false;
  Access::UpdateConvertButtonState(W());
  EXPECT_TRUE(W().FilesList()->Enabled());
  EXPECT_TRUE(W().ChapterApplyButton()->Enabled());
  EXPECT_EQ(Field()->Text(), QStringLiteral("Chapter 01 (new)")) << "refilled from the track";
}

}  // namespace
