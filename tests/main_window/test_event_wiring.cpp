#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>

#include "main_window/win_main.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

struct WiringTag {};

template <>
struct WinMainAccess<WiringTag> {
  static QStringList Titles(const winMain& w) {
    QStringList titles;
    for (const project::AudioTrack& t : w.mAudioTracks) titles << t.ChapterTitle;
    return titles;
  }
};

namespace {

using Access = WinMainAccess<WiringTag>;

// Every bound control event reaches its handler exactly once: each press below has an effect that
// would show twice (a second dialog, a second step) if the handler ran twice.
class EventWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
      tracks << test_support::MakeTone(env.Sources().Child(QString::fromUtf8(name)), 0.2);
    }
    window = std::make_unique<winMain>();
    env.openAnswers = {tracks[0]};
    Press(window->AddButton());
    env.openAnswers = {tracks[1]};
    Press(window->AddButton());
    env.openAnswers = {tracks[2]};
    Press(window->AddButton());
    env.openPrompts.clear();
    env.dialogTypes.clear();
  }

  static void Press(platform::PushButton* button) {
    ASSERT_TRUE(button->Enabled()) << button->Name().toStdString();
    button->Button()->click();
  }

  test_support::TestEnvironment env;
  QList<platform::FileItem> tracks;
  std::unique_ptr<winMain> window;
};

TEST_F(EventWiringTest, AddingOpensOneDialogPerPress) {
  EXPECT_EQ(Access::Titles(*window), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  Press(window->AddButton());
  EXPECT_EQ(env.openPrompts.size(), 1);
}

TEST_F(EventWiringTest, SelectionFillsTheChapterEditor) {
  window->FilesList()->SetSelectedRowIndex(1);
  EXPECT_EQ(window->ChapterField()->Text(), QStringLiteral("b"));
}

TEST_F(EventWiringTest, MovesAndRemovalsTakeOneStep) {
  window->FilesList()->SetSelectedRowIndex(2);
  Press(window->MoveUpButton());
  EXPECT_EQ(Access::Titles(*window), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
  Press(window->MoveDownButton());
  EXPECT_EQ(Access::Titles(*window), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  window->FilesList()->SetSelectedRowIndex(0);
  Press(window->RemoveButton());
  EXPECT_EQ(Access::Titles(*window), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(EventWiringTest, ChapterEditingReachesTheTrack) {
  window->FilesList()->SetSelectedRowIndex(0);
  window->ChapterField()->LineEdit()->setText(QStringLiteral("Opening"));
  EXPECT_EQ(Access::Titles(*window).first(), QStringLiteral("Opening"));
  Press(window->ChapterApplyButton());
  EXPECT_EQ(window->FilesList()->CellTextAt(0, 2), QStringLiteral("Opening"));
}

TEST_F(EventWiringTest, DialogButtonsAskOnce) {
  Press(window->BrowseOutputButton());
  EXPECT_EQ(env.savePrompts.size(), 1);
  Press(window->SaveSettingsButton());
  EXPECT_EQ(env.savePrompts.size(), 2);
  Press(window->LoadSettingsButton());
  EXPECT_EQ(env.openPrompts.size(), 1);
}

TEST_F(EventWiringTest, ConvertWithoutOutputShowsOneMessage) {
  window->OutputField()->SetText(QString());
  window->ConvertButton()->SetEnabled(true);
  Press(window->ConvertButton());
  EXPECT_EQ(env.messageBoxes.size(), 1);
}

TEST_F(EventWiringTest, ClearLogEmptiesTheLog) {
  ASSERT_FALSE(window->LogTextArea()->Text().isEmpty());
  Press(window->ClearLogButton());
  EXPECT_TRUE(window->LogTextArea()->Text().isEmpty());
}

TEST_F(EventWiringTest, TypingInTitleOrOutputRunsNothing) {
  const QString log = window->LogTextArea()->Text();
  const QString status = window->StatusLabel()->Text();
  const bool convertEnabled = window->ConvertButton()->Enabled();
  window->TitleField()->LineEdit()->setText(QStringLiteral("A Book"));
  window->OutputField()->LineEdit()->setText(QString());
  EXPECT_EQ(window->LogTextArea()->Text(), log);
  EXPECT_EQ(window->StatusLabel()->Text(), status);
  EXPECT_EQ(window->ConvertButton()->Enabled(), convertEnabled) << "button states change only on refresh";
  EXPECT_TRUE(env.openPrompts.isEmpty());
  EXPECT_TRUE(env.savePrompts.isEmpty());
}

}  // namespace
