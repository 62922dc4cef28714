// The application object as start-up leaves it: its version data, the one shared menu bar, and
// the main window's accessor.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <memory>

#include "app/gui/app.h"
#include "app/gui/main_menu_bar.h"
#include "main_window/win_main.h"
#include "support/app_main.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

namespace {

TEST(ApplicationObject, HoldsItsVersionData) {
  const App* app = TheApp();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->MajorVersion, 1);
  EXPECT_EQ(app->MinorVersion, 2);
  EXPECT_EQ(app->BugVersion, 0);
  EXPECT_EQ(app->NonReleaseVersion, 0);
  EXPECT_EQ(app->StageCode, 3);
  EXPECT_EQ(app->Version, QStringLiteral("1.2.0.0"));
  EXPECT_EQ(app->Copyright, QStringLiteral("Tavrel Software"));
  EXPECT_EQ(app->Description, QString());
}

// Counts only top-level widgets that are winMain, so the accessor test can show that exactly one
// main window exists.
int MainWindows() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) count += qobject_cast<winMain*>(widget) != nullptr;
  return count;
}

TEST(ApplicationObject, MainWindowShowsTheApplicationsOneMenuBar) {
  test_support::TestEnvironment env;
  const std::unique_ptr<winMain> window(winMainInstance());
  MainMenuBar* bar = TheApp()->MenuBar();
  ASSERT_EQ(bar, MainMenuBar::Instance());

  // The window's menus are the application's: a change made through one is seen through the other.
  QStringList shown;
  for (QAction* menu : window->MenuBar()->actions()) shown << menu->objectName();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("FileMenu"), QStringLiteral("EditMenu"), QStringLiteral("HelpMenu")}));
  // The window's menu actions are the very QAction objects the shared bar holds, not copies.
  EXPECT_EQ(window->MenuBar()->actions(), bar->Menus());
  QAction* about = bar->Item(QStringLiteral("HelpAbout"));
  const QString text = about->text();
  about->setText(QStringLiteral("Changed"));
  EXPECT_EQ(window->HelpAbout()->text(), QStringLiteral("Changed"));
  // The text is put back because the menu bar is shared by every test in this executable.
  about->setText(text);
}

TEST(ApplicationObject, SecondAccessorCallAnswersTheSameWindow) {
  test_support::TestEnvironment env;
  // Starts from no main window, so the count of 1 below is the accessor's doing.
  ASSERT_EQ(MainWindows(), 0);
  const std::unique_ptr<winMain> window(winMainInstance());
  EXPECT_EQ(winMainInstance(), window.get());
  EXPECT_EQ(MainWindows(), 1);
  EXPECT_EQ(window->LogTextArea()->Text(), QStringLiteral("Checking FFmpeg...\nFFmpeg ready"))
      << "the window opened once";
}

}  // namespace

int main(int argc, char** argv) {
  return test_support::RunTestsWithApp(argc, argv);
}
