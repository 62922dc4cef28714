/*
 * Tests track editing in the window: adding tracks through the file dialog, skipping unusable
 * files, removing the selected track, and moving it up or down. TrackEditingTest gives each test a
 * nonblank output path. Its TearDown requires an untouched "Ready" status and an empty log, so
 * every test in it also shows that these edits report nothing. The last test uses WindowFixture
 * directly because a failing dialog must be reported. It swaps in a BrokenDialogs service for one
 * button press.
 */
#include <gtest/gtest.h>

#include "project/window_tools.h"
#include "support/broken_dialogs.h"

namespace {

using project_window_test::Access;
using project_window_test::Row;
using project_window_test::WindowFixture;

// TearDown expects this status after every TrackEditingTest, so any edit that writes to the status
// line fails its test.
const QString kReady = QStringLiteral("Ready");

// Adding, removing and moving tracks through the buttons and the open dialog, FFmpeg not yet
// found: nothing is measured and nothing reaches the status line or the log.
class TrackEditingTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A nonblank output path, so that tracks and FFmpeg readiness alone decide whether Convert is
    // enabled.
    W().OutputField()->SetText(QStringLiteral("/books/out.m4b"));
  }

  void TearDown() override {
    EXPECT_EQ(Status(), kReady);
    EXPECT_EQ(Log(), QString());
    WindowFixture::TearDown();
  }

  // Adds files A.mp3, B.wav, C.aac (or the given names) through the dialog.
  void AddFiles(const QStringList& names = {QStringLiteral("A.mp3"), QStringLiteral("B.wav"),
                                            QStringLiteral("C.aac")}) {
    // Each name goes through its own dialog round, so the tracks are added one at a time and each
    // ends up as a selected, Pending row in turn.
    for (const QString& name : names) AddThroughDialog(SourceFile(name));
  }
};

// Pressing Add with no file queued in env counts as cancelling. The test also checks the prompt
// and the single "audio" filter with its three extensions.
TEST_F(TrackEditingTest, CancellingTheDialogChangesNothing) {
  Press(W().AddButton());
  EXPECT_EQ(env.openPrompts, QStringList{QStringLiteral("Select an audio file to add")});
  ASSERT_EQ(env.dialogTypes.size(), 1);
  EXPECT_EQ(env.dialogTypes[0].name, QStringLiteral("audio"));
  EXPECT_EQ(env.dialogTypes[0].extensions,
            (QStringList{QStringLiteral(".mp3"), QStringLiteral(".wav"), QStringLiteral(".aac")}));
  EXPECT_TRUE(Tracks().isEmpty());
  EXPECT_EQ(W().FilesList()->RowCount(), 0);
}

// Only the last extension is cut from the title: "Volume 1.5.mp3" gives "Volume 1.5". A duration
// of -1 shows as Pending, and each added row becomes the selected one.
TEST_F(TrackEditingTest, AddingWhileFFmpegIsNotReadyGivesPendingAndSelectsTheNewRow) {
  const platform::FileItem first = SourceFile(QStringLiteral("Chapter 01.mp3"));
  AddThroughDialog(first);
  EXPECT_EQ(SelectedRow(), 0);
  AddThroughDialog(SourceFile(QStringLiteral("Volume 1.5.mp3")));

  const std::vector<Row> expected = {
      {QStringLiteral("Chapter 01.mp3"), QStringLiteral("Pending"), QStringLiteral("Chapter 01")},
      {QStringLiteral("Volume 1.5.mp3"), QStringLiteral("Pending"), QStringLiteral("Volume 1.5")}};
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(W().ChapterField()->Text(), QStringLiteral("Volume 1.5"));
  EXPECT_EQ(Tracks()[0].File, first.NativePath());
  EXPECT_EQ(Tracks()[0].DurationMS, -1);
  EXPECT_EQ(Tracks()[1].DurationMS, -1);
  EXPECT_TRUE(W().RemoveButton()->Enabled());
  EXPECT_FALSE(W().ConvertButton()->Enabled()) << "FFmpeg is not ready";
}

// Duplicate files are not rejected. Removing the selected second copy leaves one row, and row 0 is
// selected.
TEST_F(TrackEditingTest, TheSameFileTwiceGivesTwoTracks) {
  const platform::FileItem file = SourceFile(QStringLiteral("Intro.mp3"));
  AddThroughDialog(file);
  AddThroughDialog(file);
  const Row row = {QStringLiteral("Intro.mp3"), QStringLiteral("Pending"), QStringLiteral("Intro")};
  EXPECT_EQ(Rows(), (std::vector<Row>{row, row}));

  Press(W().RemoveButton());
  EXPECT_EQ(Rows(), std::vector<Row>{row});
  EXPECT_EQ(SelectedRow(), 0);
}

// gone.mp3 is never created, so it is skipped. The list is still rebuilt, which moves the
// selection from row 0 to the last row.
TEST_F(TrackEditingTest, MissingOrAbsentFilesAreSkippedSilently) {
  AddFiles({QStringLiteral("A.mp3"), QStringLiteral("B.mp3")});
  SelectRow(0);
  AddThroughDialog(env.Sources().Child(QStringLiteral("gone.mp3")));
  EXPECT_EQ(Tracks().size(), 2);
  EXPECT_EQ(SelectedRow(), 1) << "the list is rebuilt with the last track selected";

  SelectRow(0);
  // An unchanged tagged-row count after the call shows that the rows were not recreated.
  const qint64 tagged = TagRows();
  Access::AddTracksFromDialog(W(), {});
  EXPECT_EQ(TaggedRows(), tagged) << "an empty array does not rebuild the list";
  EXPECT_EQ(SelectedRow(), 0);

  // The default FileItem and the absent C.wav are dropped. Only D.wav is appended, as row 2, and
  // it is selected.
  Access::AddTracksFromDialog(W(), {platform::FileItem(), env.Sources().Child(QStringLiteral("C.wav")),
                                    SourceFile(QStringLiteral("D.wav"))});
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(Rows()[2][0], QStringLiteral("D.wav"));
  EXPECT_EQ(SelectedRow(), 2);
}

// One removal case. selected is the row chosen before Remove (-1 for none), titles are the
// remaining chapter titles, and selectedAfter is the row expected afterwards.
struct RemoveCase {
  const char* name;
  qint64 selected;
  QStringList titles;
  qint64 selectedAfter;
};

class RemoveTest : public TrackEditingTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveTest, RemovesTheSelectedTrackAndSelectsTheOneAtItsRow) {
  AddFiles();
  SelectRow(GetParam().selected);
  Press(W().RemoveButton());
  EXPECT_EQ(ChapterTitles(), GetParam().titles);
  QStringList shown;
  for (const Row& row : Rows()) shown << row[2];
  EXPECT_EQ(shown, GetParam().titles);
  EXPECT_EQ(SelectedRow(), GetParam().selectedAfter);
  // The chapter field shows the title of whatever row is selected, or nothing when no row is
  // selected.
  EXPECT_EQ(W().ChapterField()->Text(),
            GetParam().selectedAfter >= 0 ? GetParam().titles[GetParam().selectedAfter] : QString());
}

// After a removal, the row number is kept and clamped to the new end: removing row 2 of 3 selects
// row 1. With no selection, Remove changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoveTest,
    ::testing::Values(
        RemoveCase{"Last", 2, {QStringLiteral("A"), QStringLiteral("B")}, 1},
        RemoveCase{"Middle", 1, {QStringLiteral("A"), QStringLiteral("C")}, 1},
        RemoveCase{"First", 0, {QStringLiteral("B"), QStringLiteral("C")}, 0},
        RemoveCase{"NoSelection", -1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, -1}),
    [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

TEST_F(TrackEditingTest, RemovingTheOnlyTrackEmptiesTheBook) {
  Access::FFmpegReady(W()) = true;  // so that only the missing tracks disable Convert
  Access::FFmpegPath(W()) = env.Resources().Child(QStringLiteral("ffmpeg")).NativePath();
  // The track is put straight into the array with a known duration, so Convert becomes enabled
  // without measuring anything.
  Tracks().append(
      project::AudioTrack(SourceFile(QStringLiteral("Only.mp3")).NativePath(), QStringLiteral("Only.mp3")));
  Tracks().last().DurationMS = 1'000;
  // RefreshFilesList rebuilds the rows and selects row 0, which also re-evaluates the buttons.
  Access::RefreshFilesList(W(), 0);
  ASSERT_TRUE(W().ConvertButton()->Enabled());

  Press(W().RemoveButton());

  EXPECT_TRUE(Tracks().isEmpty());
  EXPECT_EQ(W().FilesList()->RowCount(), 0);
  EXPECT_EQ(SelectedRow(), -1);
  // With the book empty, every button that needs a track or a selection is disabled, while Add
  // stays enabled.
  for (platform::PushButton* b : {W().RemoveButton(), W().MoveUpButton(), W().MoveDownButton(),
                                  W().ConvertButton(), W().ChapterApplyButton()})
    EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
  EXPECT_TRUE(W().AddButton()->Enabled());
  EXPECT_EQ(W().ChapterField()->Text(), QString());
}

enum class Move { Up, Down };

// One move case. order lists the files' first letters afterwards; a title cannot be used for this
// because A's title is changed.
struct MoveCase {
  const char* name;
  qint64 selected;
  Move move;
  QStringList order;  // the files' first letters afterwards
  qint64 selectedAfter;
};

class MoveTest : public TrackEditingTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, MovesTheSelectedTrackWithItsTitleAndKeepsItSelected) {
  AddFiles();
  // A title edited by the user travels with its track.
  SelectRow(0);
  // Selecting all first makes the typed text replace the title instead of adding to it.
  W().ChapterField()->LineEdit()->selectAll();
  Type(W().ChapterField(), QStringLiteral("Alpha"));
  SelectRow(GetParam().selected);

  Press(GetParam().move == Move::Up ? W().MoveUpButton() : W().MoveDownButton());

  QStringList titles;
  for (const QString& letter : GetParam().order)
    titles << (letter == u"A" ? QStringLiteral("Alpha") : letter);
  EXPECT_EQ(ChapterTitles(), titles);
  QStringList files;
  QStringList shown;
  for (const Row& row : Rows()) {
    // The first letter of the file column identifies each track whatever its title.
    files << row[0].left(1);
    shown << row[2];
  }
  EXPECT_EQ(files, GetParam().order);
  EXPECT_EQ(shown, titles);
  EXPECT_EQ(SelectedRow(), GetParam().selectedAfter);
  EXPECT_EQ(W().ChapterField()->Text(),
            GetParam().selectedAfter >= 0 ? titles[GetParam().selectedAfter] : QString());
}

const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
const QString C = QStringLiteral("C");

// Moves at an edge (FirstUp, LastDown) and moves with no selection leave the order and the
// selection as they were. Otherwise the selection follows the moved track.
INSTANTIATE_TEST_SUITE_P(Table, MoveTest,
                         ::testing::Values(MoveCase{"FirstDown", 0, Move::Down, {B, A, C}, 1},
                                           MoveCase{"LastUp", 2, Move::Up, {A, C, B}, 1},
                                           MoveCase{"MiddleUp", 1, Move::Up, {B, A, C}, 0},
                                           MoveCase{"FirstUp", 0, Move::Up, {A, B, C}, 0},
                                           MoveCase{"LastDown", 2, Move::Down, {A, B, C}, 2},
                                           MoveCase{"NoneUp", -1, Move::Up, {A, B, C}, -1},
                                           MoveCase{"NoneDown", -1, Move::Down, {A, B, C}, -1}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(WindowFixture, AFailingDialogIsReportedAndAddsNothing) {
  test_support::BrokenDialogs broken(QStringLiteral("no display available"));
  platform::SetDialogServiceForTesting(&broken);
  Press(W().AddButton());
  // broken lives only in this scope, so the dialog service is pointed back to env before broken is
  // destroyed.
  platform::SetDialogServiceForTesting(&env);
  // The dialog's error text follows "Unable to open file dialog: " and goes to both the status
  // line and the log.
  EXPECT_EQ(Status(), QStringLiteral("Unable to open file dialog: no display available"));
  EXPECT_EQ(Log(), QStringLiteral("Unable to open file dialog: no display available"));
  EXPECT_TRUE(Tracks().isEmpty());
}

}  // namespace
