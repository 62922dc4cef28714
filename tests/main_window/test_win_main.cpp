/*
 * Checks the main window's built design against tables: each control's type, name, placement,
 * visibility, enablement, tab index, text, colours and font, in creation order. Other tests check
 * the named accessors, the window's own size and title, and its private fields right after
 * opening. Those fields are read through a WinMainAccess specialisation selected by a local tag
 * type. Further tests cover the opening's log, the shared menu bar's items and order, the Edit
 * items tracking the focused field, and File > Exit hiding the window.
 */
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/gui/main_menu_bar.h"
#include "main_window/win_main.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

// The empty tag selects this file's own WinMainAccess specialisation, through which the tests read
// winMain's m-prefixed fields.
struct InitialStateTag {};

template <>
struct WinMainAccess<InitialStateTag> {
  // The fields once the window has opened with FFmpeg in its resources folder.
  static void ExpectFieldsAfterOpening(const winMain& w, const platform::FileItem& ffmpeg) {
    // Every field tied to conversion, download or chapter editing starts empty, null or false.
    // Only the FFmpeg path and its readiness are set, because FFmpeg was found in the resources
    // folder.
    EXPECT_TRUE(w.mAudioTracks.isEmpty());
    EXPECT_TRUE(w.mChapterEndMS.isEmpty());
    EXPECT_TRUE(w.mChapterLogPrefix.isEmpty());
    EXPECT_TRUE(w.mConcatFile.IsNull());
    EXPECT_TRUE(w.mConversionShell.isNull());
    EXPECT_TRUE(w.mDownloadDestination.IsNull());
    EXPECT_TRUE(w.mDownloadShell.isNull());
    EXPECT_EQ(w.mFFmpegPath, ffmpeg.NativePath());
    EXPECT_TRUE(w.mFFmpegReady);
    EXPECT_FALSE(w.mIsConverting);
    EXPECT_TRUE(w.mMetadataFile.IsNull());
    EXPECT_TRUE(w.mReducedTrackFiles.isEmpty());
    EXPECT_FALSE(w.mStopRequested);
    EXPECT_FALSE(w.mUpdatingChapterEditor);
  }
};

namespace {

// The kind chooses which control class each row is cast to and which type-specific checks run.
enum class Kind { Label, Field, List, Button, Progress, Area };

// The colour fields are dereferenced without a check. Every Label row therefore needs textColor,
// and every Field and Area row needs both colours. The List row expects font size 0 and not bold,
// and that is checked as it stands; only Progress skips the font checks.
struct ControlCase {
  const char* name;
  Kind kind;
  int left, top, width, height;
  const char* text;  // caption, label text or field hint
  double fontSize;
  bool bold;
  bool visible;
  bool enabled;
  int tabIndex;
  std::optional<std::uint32_t> background;
  std::optional<std::uint32_t> textColor;
};

// The 22 controls in creation order, as the window shows them once it has opened: the design, laid
// out for 960 x 694 (which gives "Create Audiobook" its height of 40), with the opening's states.
const ControlCase kControls[] = {
    {"TitleLabel", Kind::Label, 16, 16, 720, 22, "Audiobook Title", 14, true, true, true, 0, {}, 0x000000},
    {"TitleField", Kind::Field, 16, 42, 720, 28, "My Audiobook", 14, false, true, true, 1, 0xFFFFFF, 0x000000},
    {"FilesList", Kind::List, 16, 78, 720, 296, "", 0, false, true, true, 2, {}, {}},
    {"AddButton", Kind::Button, 744, 78, 200, 32, "Add Files...", 13, false, true, true, 3, {}, {}},
    {"RemoveButton", Kind::Button, 744, 118, 200, 32, "Remove", 13, false, true, false, 4, {}, {}},
    {"MoveUpButton", Kind::Button, 744, 158, 200, 32, "Move Up", 13, false, true, false, 5, {}, {}},
    {"MoveDownButton", Kind::Button, 744, 198, 200, 32, "Move Down", 13, false, true, false, 6, {}, {}},
    {"ChapterLabel", Kind::Label, 16, 382, 720, 22, "Chapter Title", 13, false, true, true, 7, {}, 0x000000},
    {"ChapterField", Kind::Field, 16, 408, 562, 26, "", 13, false, true, true, 8, 0xFFFFFF, 0x000000},
    {"ChapterApplyButton", Kind::Button, 586, 408, 150, 26, "Update Chapter", 13, false, true, false, 9, {}, {}},
    {"OutputLabel", Kind::Label, 16, 442, 720, 22, "Output File", 13, false, true, true, 10, {}, 0x000000},
    {"OutputField", Kind::Field, 16, 468, 570, 28, "", 13, false, true, true, 11, 0xFFFFFF, 0x000000},
    {"BrowseOutputButton", Kind::Button, 594, 468, 140, 28, "Browse...", 13, false, true, true, 12, {}, {}},
    {"ConvertButton", Kind::Button, 744, 246, 200, 40, "Create Audiobook", 14, true, true, false, 13, {}, {}},
    {"StopButton", Kind::Button, 744, 294, 200, 32, "Stop", 14, true, false, false, 21, {}, {}},
    {"SaveSettingsButton", Kind::Button, 744, 342, 200, 32, "Save Settings...", 13, false, true, true, 19, {}, {}},
    {"LoadSettingsButton", Kind::Button, 744, 382, 200, 32, "Load Settings...", 13, false, true, true, 20, {}, {}},
    {"ProgressIndicator", Kind::Progress, 16, 506, 720, 12, "", 0, false, false, true, 14, {}, {}},
    {"StatusLabel", Kind::Label, 16, 524, 720, 36, "FFmpeg ready", 13, true, true, true, 15, {}, 0x000000},
    {"LogLabel", Kind::Label, 16, 570, 720, 22, "Activity Log", 13, false, true, true, 16, {}, 0x000000},
    {"ClearLogButton", Kind::Button, 744, 564, 200, 28, "Clear Log", 12, false, true, true, 17, {}, {}},
    {"LogTextArea", Kind::Area, 16, 596, 928, 82, "", 11, false, true, true, 18, 0x1E1E1E, 0xE0E0E0},
};

// env is declared before window, so the environment exists before the window is built and outlives
// it when the fixture is destroyed.
class WinMainDesignTest : public ::testing::Test {
 protected:
  test_support::TestEnvironment env;
  std::unique_ptr<winMain> window = std::make_unique<winMain>();
};

TEST_F(WinMainDesignTest, ControlsStandAsDesignedInCreationOrder) {
  const std::vector<platform::Control*> controls = window->Controls();
  // The asserted size stops the test before the loop could index past the end of kControls.
  ASSERT_EQ(controls.size(), std::size(kControls));
  for (size_t i = 0; i < controls.size(); ++i) {
    const ControlCase& c = kControls[i];
    const QString name = QString::fromUtf8(c.name);
    // Each failure inside the loop is tagged with the row's control name.
    SCOPED_TRACE(c.name);
    platform::Control* control = controls[i];
    EXPECT_EQ(control->Name(), name);
    EXPECT_EQ(window->ControlByName(name), control);
    // Every control reports the same index value; the table does not vary it.
    EXPECT_EQ(control->Index(), -2147483648LL);
    EXPECT_EQ(control->Left(), c.left);
    EXPECT_EQ(control->Top(), c.top);
    EXPECT_EQ(control->Width(), c.width);
    EXPECT_EQ(control->Height(), c.height);
    // Only StopButton and ProgressIndicator start hidden.
    EXPECT_EQ(control->Visible(), c.visible);
    EXPECT_EQ(control->Enabled(), c.enabled);
    EXPECT_EQ(control->TabIndex(), c.tabIndex);
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
      case Kind::Label: {
        auto* label = dynamic_cast<platform::Label*>(control);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text(), text);
        EXPECT_EQ(label->TextColor().RGB(), *c.textColor);
        // Only StatusLabel is multi-line, which matches its 36-pixel height against the others'
        // 22.
        EXPECT_EQ(label->MultiLine(), name == u"StatusLabel");
        break;
      }
      case Kind::Field: {
        auto* field = dynamic_cast<platform::TextField*>(control);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Hint(), text);
        // OutputField is the only field the opening fills, with audiobook.m4b in the Documents
        // folder. The other fields stay empty and show only their hints.
        if (name == u"OutputField") {
          EXPECT_EQ(field->Text(), env.Documents().Child(QStringLiteral("audiobook.m4b")).NativePath());
        } else {
          EXPECT_TRUE(field->Text().isEmpty());
        }
        EXPECT_FALSE(field->ReadOnly());
        EXPECT_EQ(field->BackgroundColor().RGB(), *c.background);
        EXPECT_EQ(field->TextColor().RGB(), *c.textColor);
        break;
      }
      case Kind::List: {
        auto* list = dynamic_cast<platform::ListBox*>(control);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->RowCount(), 0);
        EXPECT_EQ(list->ColumnCount(), 3);
        // A selected row index of -1 means no row is selected in the empty list.
        EXPECT_EQ(list->SelectedRowIndex(), -1);
        break;
      }
      case Kind::Button: {
        auto* button = dynamic_cast<platform::PushButton*>(control);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Caption(), text);
        // The stored caption and the underlying Qt button's text must agree.
        EXPECT_EQ(button->Button()->text(), text);
        break;
      }
      case Kind::Progress: {
        auto* bar = dynamic_cast<platform::ProgressBar*>(control);
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->Indeterminate());
        break;
      }
      case Kind::Area: {
        auto* area = dynamic_cast<platform::TextArea*>(control);
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->ReadOnly());
        EXPECT_EQ(area->BackgroundColor().RGB(), *c.background);
        EXPECT_EQ(area->TextColor().RGB(), *c.textColor);
        // The font counts as fixed-pitch whether it was requested that way or only resolved to
        // one.
        EXPECT_TRUE(area->Editor()->font().fixedPitch() ||
                    QFontInfo(area->Editor()->font()).fixedPitch());
        break;
      }
    }
    if (c.kind != Kind::Progress) {
      EXPECT_DOUBLE_EQ(control->Font().size, c.fontSize);
      EXPECT_EQ(control->Font().bold, c.bold);
      // The bold flag is checked both on the control's font description and on the font the widget
      // actually uses.
      EXPECT_EQ(control->Widget()->font().bold(), c.bold);
    }
  }
}

TEST_F(WinMainDesignTest, AccessorsAnswerTheirControls) {
  EXPECT_EQ(window->TitleLabel(), window->ControlByName(u"TitleLabel"));
  EXPECT_EQ(window->TitleField(), window->ControlByName(u"TitleField"));
  EXPECT_EQ(window->FilesList(), window->ControlByName(u"FilesList"));
  EXPECT_EQ(window->StopButton(), window->ControlByName(u"StopButton"));
  EXPECT_EQ(window->ProgressIndicator(), window->ControlByName(u"ProgressIndicator"));
  EXPECT_EQ(window->LogTextArea(), window->ControlByName(u"LogTextArea"));
  // An unknown name answers nullptr rather than failing.
  EXPECT_EQ(window->ControlByName(u"NoSuchControl"), nullptr);
}

TEST_F(WinMainDesignTest, WindowDesign) {
  EXPECT_EQ(window->Title(), QStringLiteral("Quendrove"));
  EXPECT_EQ(window->Width(), 960);
  EXPECT_EQ(window->Height(), 694);
  EXPECT_EQ(window->MinimumWidth(), 720);
  EXPECT_EQ(window->MinimumHeight(), 480);
  // The window reports white as its background colour while reporting that no background colour is
  // set.
  EXPECT_EQ(window->BackgroundColor().RGB(), 0xFFFFFFu);
  EXPECT_FALSE(window->HasBackgroundColor());
  EXPECT_TRUE(window->Resizeable());
  ASSERT_NE(window->MenuBar(), nullptr);
}

TEST_F(WinMainDesignTest, FieldsAfterOpening) {
  WinMainAccess<InitialStateTag>::ExpectFieldsAfterOpening(
      *window, env.Resources().Child(QStringLiteral("ffmpeg")));
}

TEST_F(WinMainDesignTest, BuildingRunsOnlyTheOpeningSequence) {
  // No control handler runs while the window is built: only the opening reports.
  EXPECT_EQ(window->LogTextArea()->Text(), QStringLiteral("Checking FFmpeg...\nFFmpeg ready"));
  EXPECT_EQ(window->StatusLabel()->Text(), QStringLiteral("FFmpeg ready"));
  EXPECT_TRUE(env.openPrompts.isEmpty());
  EXPECT_TRUE(env.savePrompts.isEmpty());
  EXPECT_TRUE(env.messageBoxes.isEmpty());
}

// An empty shortcut becomes an empty QKeySequence, which means the item has no shortcut.
struct MenuCase {
  const char* name;
  const char* text;
  const char* shortcut;
  const char* menu;  // null for a menu itself
};

const MenuCase kMenuItems[] = {
    {"FileMenu", "&File", "", nullptr},
    {"FileQuit", "E&xit", "", "FileMenu"},
    {"EditMenu", "&Edit", "", nullptr},
    {"EditUndo", "&Undo", "Ctrl+Z", "EditMenu"},
    {"EditSeparator1", "", "", "EditMenu"},
    {"EditCut", "Cu&t", "Ctrl+X", "EditMenu"},
    {"EditCopy", "&Copy", "Ctrl+C", "EditMenu"},
    {"EditPaste", "&Paste", "Ctrl+V", "EditMenu"},
    {"EditClear", "&Delete", "", "EditMenu"},
    {"EditSeparator2", "", "", "EditMenu"},
    {"EditSelectAll", "Select &All", "Ctrl+A", "EditMenu"},
    {"HelpMenu", "&Help", "", nullptr},
    {"HelpAbout", "About", "", "HelpMenu"},
    {"HelpLicenseAgreement", "License Agreement", "", "HelpMenu"},
};

TEST_F(WinMainDesignTest, MenuBarItemsInOrder) {
  // Two calls return the same pointer, so every window shares one menu bar instance.
  MainMenuBar* bar = MainMenuBar::Instance();
  EXPECT_EQ(bar, MainMenuBar::Instance());
  QStringList menuOrder;
  for (QAction* menu : bar->Menus()) menuOrder << menu->objectName();
  EXPECT_EQ(menuOrder, (QStringList{QStringLiteral("FileMenu"), QStringLiteral("EditMenu"),
                                    QStringLiteral("HelpMenu")}));
  QHash<QString, QStringList> itemsOf;
  for (const MenuCase& c : kMenuItems) {
    SCOPED_TRACE(c.name);
    QAction* item = bar->Item(QString::fromUtf8(c.name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromUtf8(c.shortcut)));
    // Separators are recognised in the table only by the EditSeparator name prefix.
    EXPECT_EQ(item->isSeparator(), QByteArrayView(c.name).startsWith("EditSeparator"));
    // Top-level menus have no parent row, so only items are checked for membership and collected.
    if (c.menu) {
      QMenu* menu = bar->Item(QString::fromUtf8(c.menu))->menu();
      ASSERT_NE(menu, nullptr);
      EXPECT_TRUE(menu->actions().contains(item));
      itemsOf[QString::fromUtf8(c.menu)] << item->objectName();
    }
  }
  QStringList editOrder;
  for (QAction* a : bar->Item(QStringLiteral("EditMenu"))->menu()->actions()) editOrder << a->objectName();
  // The Edit menu's actions, separators included, must match the table's Edit rows exactly and in
  // order.
  EXPECT_EQ(editOrder, itemsOf.value(QStringLiteral("EditMenu")));
  // The window's accessors reach the same shared items.
  EXPECT_EQ(window->FileQuit(), bar->Item(QStringLiteral("FileQuit")));
  EXPECT_EQ(window->HelpAbout(), bar->Item(QStringLiteral("HelpAbout")));
  // QuitRole lets Qt place Exit where the platform expects a quit item.
  EXPECT_EQ(window->FileQuit()->menuRole(), QAction::QuitRole);
  QStringList shown;
  for (QAction* a : window->MenuBar()->actions()) shown << a->text();
  // The window's own bar shows the three top-level menus with their mnemonic ampersands.
  EXPECT_EQ(shown, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Help")}));
}

TEST_F(WinMainDesignTest, EditItemsFollowTheFocusedField) {
  window->show();
  platform::TextField* title = window->TitleField();
  title->SetText(QStringLiteral("Book"));
  // Focus is set both before and after the window is made active, so the line edit holds focus
  // once the window can take it.
  title->LineEdit()->setFocus();
  QApplication::setActiveWindow(window.get());
  title->LineEdit()->setFocus();
  QAction* selectAll = window->EditSelectAll();
  QAction* copy = window->EditCopy();
  // Emitting aboutToShow directly refreshes the Edit items' enabled states without opening the
  // menu.
  window->EditMenu()->menu()->aboutToShow();
  // Where the platform gives no keyboard focus, the Edit items cannot follow the field, so the
  // test is skipped.
  if (QApplication::focusWidget() != title->LineEdit()) GTEST_SKIP() << "no keyboard focus here";
  EXPECT_TRUE(selectAll->isEnabled());
  // With no selection, Copy is disabled while Select All is enabled.
  EXPECT_FALSE(copy->isEnabled());
  selectAll->trigger();
  EXPECT_EQ(title->LineEdit()->selectedText(), QStringLiteral("Book"));
  window->EditMenu()->menu()->aboutToShow();
  EXPECT_TRUE(copy->isEnabled());
  // Delete removes the selected "Book", leaving the field empty. The refreshed Undo then brings it
  // back.
  window->EditClear()->trigger();
  EXPECT_TRUE(title->Text().isEmpty());
  window->EditMenu()->menu()->aboutToShow();
  EXPECT_TRUE(window->EditUndo()->isEnabled());
  window->EditUndo()->trigger();
  EXPECT_EQ(title->Text(), QStringLiteral("Book"));
}

}  // namespace

namespace {

// Exit is reached through the window's accessor to the shared FileQuit item, and the window must
// be visible beforehand for the check to mean anything.
TEST_F(WinMainDesignTest, ExitClosesTheWindowThroughItsClosingEvent) {
  ASSERT_TRUE(window->isVisible());
  window->FileQuit()->trigger();
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
