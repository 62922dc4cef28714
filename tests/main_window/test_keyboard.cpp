/*
 * Drives the main window with synthetic key events only: Tab and Shift+Tab must visit the enabled,
 * visible controls in a fixed cycle, Space on a focused button must run its handler, and Up and
 * Down in the track list must move the selection and refill the chapter field. KeyboardTest shows
 * and activates the window and puts the focus on the title field, so every focus path starts
 * there. Key sends each event to whichever widget holds the focus, and FocusName reads the result
 * back by object name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTreeWidget>

#include "main_window/win_main.h"
#include "platform/controls/list_box.h"
#include "platform/controls/push_button.h"
#include "platform/controls/text_field.h"
#include "project/messages.h"
#include "support/main_window_fixture.h"
#include "support/qt_print.h"

// The main window from the keyboard alone: Tab and Shift+Tab in TabIndex order over the enabled,
// visible controls, Space on a button, the arrow keys in the track list.

struct KeyboardTag;

// Opens winMain's private RefreshFilesList to these tests, which call it after adding tracks and
// then rely on the row they pass being the selected one.
template <>
struct WinMainAccess<KeyboardTag> {
  static void RefreshFilesList(winMain& w, qint64 row) { w.RefreshFilesList(row); }
};

namespace {

using namespace Qt::StringLiterals;
using Access = WinMainAccess<KeyboardTag>;

// Focus is compared by object name, so a focused widget without a name shows up as an empty entry,
// and no focus at all shows up as (none).
QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
}

// Press and release go synchronously through sendEvent to the current focus widget, so the focus
// has already moved when Key returns and no event loop has to run.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QCoreApplication::sendEvent(target, &release);
}

class KeyboardTest : public test_support::MainWindowFixture {
 protected:
  // The window has to be shown and active before setFocus takes effect; on a platform that gives
  // no keyboard focus, the assertion ends the test with that message instead of a confusing focus
  // path.
  void SetUp() override {
    MainWindowFixture::SetUp();
    window->show();
    QApplication::setActiveWindow(window.get());
    window->TitleField()->LineEdit()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(FocusName(), QStringLiteral("TitleField")) << "no keyboard focus on this platform";
  }

  // Where the focus goes on each press of the key, starting from the title field.
  QStringList FocusPath(int key, int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QStringList path;
    for (int i = 0; i < presses; ++i) {
      Key(key, modifiers);
      path << FocusName();
    }
    return path;
  }

  void AddThreeTracks() {
    AddTrack(env.Sources().Child(QStringLiteral("one.mp3")), QStringLiteral("First"));
    AddTrack(env.Sources().Child(QStringLiteral("two.mp3")), QStringLiteral("Second"));
    AddTrack(env.Sources().Child(QStringLiteral("three.mp3")), QStringLiteral("Third"));
  }
};

TEST_F(KeyboardTest, TabVisitsTheEnabledControlsInTabIndexOrder) {
  // No track yet: Remove, Move Up, Move Down, Update Chapter and Create Audiobook are disabled,
  // Stop is hidden, and the labels and the progress bar take no focus.
  const QStringList forward = {
      u"FilesList"_s,          u"AddButton"_s,      u"ChapterField"_s, u"OutputField"_s,
      u"BrowseOutputButton"_s, u"ClearLogButton"_s, u"LogTextArea"_s,  u"SaveSettingsButton"_s,
      u"LoadSettingsButton"_s, u"TitleField"_s,
  };
  // Nine controls and then TitleField itself: the tenth press lands back on the starting control,
  // which shows that the cycle wraps around.
  EXPECT_EQ(FocusPath(Qt::Key_Tab, 10), forward);

  const QStringList backward = {
      u"LoadSettingsButton"_s, u"SaveSettingsButton"_s, u"LogTextArea"_s,  u"ClearLogButton"_s,
      u"BrowseOutputButton"_s, u"OutputField"_s,        u"ChapterField"_s, u"AddButton"_s,
      u"FilesList"_s,          u"TitleField"_s,
  };
  // Backtab carries the Shift modifier here. The path is the forward one in reverse and again ends
  // on TitleField.
  EXPECT_EQ(FocusPath(Qt::Key_Backtab, 10, Qt::ShiftModifier), backward);
}

TEST_F(KeyboardTest, TabReachesEveryButtonOnceTracksAreSelected) {
  AddThreeTracks();
  // With the middle row of three selected, RemoveButton, both move buttons, ChapterApplyButton and
  // ConvertButton are all expected to take focus, which gives 14 controls plus the wrap to
  // TitleField.
  Access::RefreshFilesList(W(), 1);
  const QStringList forward = {
      u"FilesList"_s,          u"AddButton"_s,          u"RemoveButton"_s,       u"MoveUpButton"_s,
      u"MoveDownButton"_s,     u"ChapterField"_s,       u"ChapterApplyButton"_s, u"OutputField"_s,
      u"BrowseOutputButton"_s, u"ConvertButton"_s,      u"ClearLogButton"_s,     u"LogTextArea"_s,
      u"SaveSettingsButton"_s, u"LoadSettingsButton"_s, u"TitleField"_s,
  };
  EXPECT_EQ(FocusPath(Qt::Key_Tab, 15), forward);
}

TEST_F(KeyboardTest, SpaceOnAddFilesOpensItsDialog) {
  // From TitleField, the first Tab reaches FilesList and the second reaches AddButton.
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), u"AddButton"_s);
  ASSERT_TRUE(env.openPrompts.isEmpty());
  Key(Qt::Key_Space);
  // A single recorded prompt, the add-file one, shows that Space ran the button's Pressed handler
  // exactly once.
  EXPECT_EQ(env.openPrompts, QStringList{project::messages::AddFilePrompt()});
}

TEST_F(KeyboardTest, ArrowKeysMoveTheSelectionAndFillTheChapterEditor) {
  AddThreeTracks();
  // Row 0 is selected so that the first Down moves to row 1; the list must hold the focus before
  // the arrow keys can reach it.
  Access::RefreshFilesList(W(), 0);
  Key(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), u"FilesList"_s);
  ASSERT_EQ(window->ChapterField()->Text(), u"First"_s);

  Key(Qt::Key_Down);
  EXPECT_EQ(window->FilesList()->SelectedRowIndex(), 1);
  EXPECT_EQ(window->ChapterField()->Text(), u"Second"_s);

  Key(Qt::Key_Down);
  EXPECT_EQ(window->FilesList()->SelectedRowIndex(), 2);
  EXPECT_EQ(window->ChapterField()->Text(), u"Third"_s);

  Key(Qt::Key_Up);
  EXPECT_EQ(window->FilesList()->SelectedRowIndex(), 1);
  EXPECT_EQ(window->ChapterField()->Text(), u"Second"_s);
}

}  // namespace
