#include <gtest/gtest.h>

#include <QImage>

#include "about/gui/donate_picture.h"
#include "about/gui/win_about.h"
#include "support/help_windows.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

namespace {

// This executable runs on a plain QApplication, so there is no application object to read the
// version from: opening stops at the version, leaving the later labels and the picture as
// designed, and the window still shows and hides.
TEST(AboutWindowWithoutApp, OpeningStopsAtTheVersionAndTheWindowStillWorks) {
  test_support::TestEnvironment env(false);
  about::ForgetDonatePictureForTesting();
  ASSERT_TRUE(QImage(QSize(300, 150), QImage::Format_ARGB32)
                  .save(env.Resources().Child(QStringLiteral("DonatePayPal.png")).Path(), "PNG"));

  winAbout* window = winAboutInstance();
  window->Show();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->lblProgramName()->Text(), QStringLiteral("Quendrove"));
  EXPECT_EQ(window->lblVersionNumber()->Text(), QStringLiteral("Version Number"));
  EXPECT_EQ(window->lblCopywrite()->Text(), QStringLiteral("Copywrite Information\r\n"));
  EXPECT_EQ(window->imgDonate()->Image().size(), QSize(300, 150));

  window->Button1()->Button()->click();
  EXPECT_FALSE(window->isVisible());
  test_support::DestroyHelpWindows();
  about::ForgetDonatePictureForTesting();
}

}  // namespace
