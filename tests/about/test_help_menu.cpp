/*
 * Drives the Help menu's About and License Agreement items on a real main window, through the
 * shared menu bar and through the main window's action methods. The About window is built once and
 * shown again after it is hidden. The License window is replaced by a fresh one after its OK. A
 * failing About action is reported through the menu's handler rather than thrown. The fixture
 * destroys both help windows and the main window after each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "about/gui/nil_object.h"
#include "about/gui/win_about.h"
#include "about/gui/win_license.h"
#include "about/license_terms.h"
#include "app/gui/main_menu_bar.h"
#include "main_window/win_main.h"
#include "platform/gui/window_registry.h"
#include "support/app_main.h"
#include "support/help_windows.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

namespace {

using test_support::RegisteredAboutWindow;
using test_support::RegisteredLicenseWindow;

// The item is looked up by name on the application's shared menu bar. If no item has that name,
// the failure is recorded and the action is not triggered.
void Choose(const char* item) {
  QAction* action = MainMenuBar::Instance()->Item(QString::fromLatin1(item));
  ASSERT_NE(action, nullptr) << item;
  action->trigger();
}

class HelpMenuTest : public ::testing::Test {
 protected:
  void TearDown() override {
    test_support::DestroyHelpWindows();
    main.reset();
  }

  // Declared before the main window, so the environment is set up before winMain is constructed.
  test_support::TestEnvironment env;
  std::unique_ptr<winMain> main = std::make_unique<winMain>();
};

TEST_F(HelpMenuTest, AboutShowsTheOneAboutWindowEveryTime) {
  Choose("HelpAbout");
  QPointer<winAbout> about = qobject_cast<winAbout*>(RegisteredAboutWindow());
  ASSERT_FALSE(about.isNull());
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->lblVersionNumber()->Text(), QStringLiteral("1.2.0"));

  // RunHandler goes by the item's name and answers whether the handler succeeded.
  EXPECT_TRUE(MainMenuBar::Instance()->RunHandler(QStringLiteral("HelpAbout")));
  EXPECT_EQ(RegisteredAboutWindow(), about.data());

  about->Button1()->Button()->click();
  ASSERT_FALSE(about->isVisible());
  // Calling the action directly after OK shows the hidden About window again; no new window is
  // made.
  EXPECT_TRUE(main->_HelpAbout_Action());
  test_support::FlushDeferredDeletes();
  ASSERT_FALSE(about.isNull());
  EXPECT_EQ(RegisteredAboutWindow(), about.data());
  EXPECT_TRUE(about->isVisible());
}

TEST_F(HelpMenuTest, LicenseAgreementShowsTheOpenLicenseWindowOrANewOne) {
  Choose("HelpLicenseAgreement");
  QPointer<winLicense> license = qobject_cast<winLicense*>(RegisteredLicenseWindow());
  ASSERT_FALSE(license.isNull());
  EXPECT_TRUE(license->isVisible());

  EXPECT_TRUE(main->_HelpLicenseAgreement_Action());
  EXPECT_EQ(RegisteredLicenseWindow(), license.data());

  // The edit made here must not reach the next window, which is built afresh with the original
  // terms.
  license->txtLicense()->SetText(QStringLiteral("edited"));
  license->btnOK()->Button()->click();
  test_support::FlushDeferredDeletes();
  ASSERT_TRUE(license.isNull());

  Choose("HelpLicenseAgreement");
  auto* fresh = qobject_cast<winLicense*>(RegisteredLicenseWindow());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->isVisible());
  EXPECT_EQ(fresh->txtLicense()->Text(), about::LicenseTermsText(QStringLiteral("Quendrove")));
}

TEST_F(HelpMenuTest, MainAboutAndLicenseWindowsAreOpenTogether) {
  main->show();
  Choose("HelpAbout");
  Choose("HelpLicenseAgreement");
  ASSERT_NE(RegisteredAboutWindow(), nullptr);
  ASSERT_NE(RegisteredLicenseWindow(), nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(RegisteredAboutWindow()->isVisible());
  EXPECT_TRUE(RegisteredLicenseWindow()->isVisible());
}

// A window of another class under the About window's name is no About window: the action fails
// with a nil object. Through the menu the failure stays inside the handler, which answers False
// and goes to the debugger output, and no About window is made.
TEST_F(HelpMenuTest, AFailingActionShowsNothingAndRaisesNoFurther) {
  QWidget stranger;
  // A plain QWidget registered under the About window's name makes the lookup find an object of
  // the wrong class.
  platform::RegisterWindow(QStringLiteral("winAbout.winAbout"), &stranger);
  EXPECT_THROW(main->_HelpAbout_Action(), about::NilObjectException);
  // Clearing the lines captured during the direct call means the count below sees only what
  // RunHandler writes.
  env.debugLines.clear();
  EXPECT_FALSE(MainMenuBar::Instance()->RunHandler(QStringLiteral("HelpAbout")));
  ASSERT_EQ(env.debugLines.size(), 1);
  EXPECT_TRUE(env.debugLines.at(0).startsWith(QStringLiteral("Action error: "))) << env.debugLines.at(0).toStdString();
  EXPECT_EQ(RegisteredAboutWindow(), &stranger);
  int aboutWindows = 0;
  // No winAbout exists anywhere among the application's widgets, so the failed action built none.
  for (QWidget* widget : QApplication::allWidgets()) aboutWindows += qobject_cast<winAbout*>(widget) != nullptr;
  EXPECT_EQ(aboutWindows, 0);
  platform::UnregisterWindow(QStringLiteral("winAbout.winAbout"), &stranger);
}

}  // namespace

int main(int argc, char** argv) {
  return test_support::RunTestsWithApp(argc, argv);
}
