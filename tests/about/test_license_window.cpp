/*
 * Drives the License window through its accessor, its OK button, a window-manager close and
 * resizing. The accessor builds a visible window filled with the license terms for the running
 * executable's name, and returns that window while it is open. A close by either route deletes the
 * window, so the next call builds a new one. The resize cases check that the text area follows all
 * four edges while the OK button stays the same size, kept at a fixed distance from the
 * bottom-right corner.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QWindow>

#include "about/about_contents.h"
#include "about/gui/win_license.h"
#include "about/license_terms.h"
#include "platform/core/folders.h"
#include "support/help_windows.h"
#include "support/platform_wait.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

namespace {

using test_support::RegisteredLicenseWindow;

class LicenseWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { test_support::DestroyHelpWindows(); }

  test_support::TestEnvironment env{false};
};

TEST_F(LicenseWindowTest, AccessorMakesOneVisibleWindowAndReturnsItWhileOpen) {
  EXPECT_EQ(RegisteredLicenseWindow(), nullptr);
  winLicense* first = winLicenseInstance();
  ASSERT_NE(first, nullptr);
  // Unlike the About window, this one is visible as soon as the accessor returns.
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->Title(), QStringLiteral("License Agreement"));
  EXPECT_EQ(QSize(first->Width(), first->Height()), QSize(600, 576));
  EXPECT_FALSE(first->windowFlags().testFlag(Qt::WindowCloseButtonHint));

  EXPECT_EQ(winLicenseInstance(), first);
  EXPECT_EQ(RegisteredLicenseWindow(), first);
}

TEST_F(LicenseWindowTest, OpensWithTheTermsForTheExecutablesName) {
  winLicense* window = winLicenseInstance();
  ASSERT_NE(window->txtLicense(), nullptr);
  const QString text = window->txtLicense()->Text();
  EXPECT_EQ(text, about::LicenseTermsText(QStringLiteral("Quendrove")));
  EXPECT_EQ(text.split(QStringLiteral("\n")).value(2), QStringLiteral("Software Title: Quendrove"));
  // The text area stays editable; edits are discarded with the window, as
  // OkClosesAndTheNextWindowHasFreshTermsWithoutEdits shows.
  EXPECT_FALSE(window->txtLicense()->ReadOnly());
}

// The name comes from the running executable, through the same rule as the About window.
TEST_F(LicenseWindowTest, TermsNameTheExecutableWithoutItsExtension) {
  struct NamedExecutable final : platform::FolderLocations {
    platform::FileItem folder;
    platform::FileItem ExecutableFile() const override {
      // The file name has a non-Latin letter, a space and an emoji, so the test shows that only
      // the extension is dropped.
      return folder.Child(QStringLiteral("Lydb\u00F8ger \U0001F3A7.exe"));
    }
  } locations;
  locations.folder = env.AppFolder();
  platform::SetFolderLocationsForTesting(&locations);
  const QString text = winLicenseInstance()->txtLicense()->Text();
  // The environment's own folder locations are restored before any assertion can end the test
  // early.
  platform::SetFolderLocationsForTesting(&env);
  EXPECT_EQ(text, about::LicenseTermsText(QStringLiteral("Lydb\u00F8ger \U0001F3A7")));
}

// Closed by its OK button, the window is gone at once; the next request builds a new one with the
// terms afresh, whatever was typed into the old one.
TEST_F(LicenseWindowTest, OkClosesAndTheNextWindowHasFreshTermsWithoutEdits) {
  QPointer<winLicense> first = winLicenseInstance();
  platform::TextArea* area = first->txtLicense();
  area->Editor()->moveCursor(QTextCursor::Start);
  area->Editor()->insertPlainText(QStringLiteral("typed by the user "));
  ASSERT_TRUE(area->Text().startsWith(QStringLiteral("typed by the user ")));

  first->btnOK()->Button()->click();
  // The window leaves the registry as soon as OK is clicked, while the object itself goes only
  // once deferred deletes run.
  EXPECT_EQ(RegisteredLicenseWindow(), nullptr);
  test_support::FlushDeferredDeletes();
  EXPECT_TRUE(first.isNull());

  winLicense* second = winLicenseInstance();
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->txtLicense()->Text(), about::LicenseTermsText(QStringLiteral("Quendrove")));
}

TEST_F(LicenseWindowTest, WindowManagerCloseClosesLikeOk) {
  QPointer<winLicense> first = winLicenseInstance();
  ASSERT_NE(first->windowHandle(), nullptr);
  test_support::CloseFromWindowManager(first);
  test_support::FlushDeferredDeletes();
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(RegisteredLicenseWindow(), nullptr);
  EXPECT_NE(winLicenseInstance(), nullptr);
}

struct ResizeCase {
  QSize window;
  QRect text;
  QRect ok;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
  *os << c.window.width() << "x" << c.window.height();
}

class LicenseWindowResizeTest : public LicenseWindowTest, public ::testing::WithParamInterface<ResizeCase> {};

// The text area follows all four edges; the OK button keeps 11 pixels to the right edge and 9 to
// the bottom edge with its own size.
TEST_P(LicenseWindowResizeTest, TextStretchesAndOkKeepsItsCorner) {
  winLicense* window = winLicenseInstance();
  const QSize size = GetParam().window;
  window->resize(size);
  // The resize may be applied later, so the test waits for the reported size before measuring
  // anything.
  ASSERT_TRUE(test_support::WaitUntil([&] { return QSize(window->Width(), window->Height()) == size; }, 30000))
      << window->Width() << "x" << window->Height();
  // Gives the layout a moment to follow the new size; the result is not asserted, because the
  // checks below fail anyway if the layout lags.
  test_support::WaitUntil([&] { return window->txtLicense()->Width() == size.width(); }, 1000);

  const auto bounds = [](const platform::Control* c) {
    return QRect(c->Left(), c->Top(), c->Width(), c->Height());
  };
  EXPECT_EQ(bounds(window->txtLicense()), GetParam().text);
  EXPECT_EQ(bounds(window->btnOK()), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LicenseWindowResizeTest,
                         ::testing::Values(ResizeCase{{800, 700}, {0, 0, 800, 661}, {705, 667, 84, 24}},
                                           ResizeCase{{64, 64}, {0, 0, 64, 25}, {-31, 31, 84, 24}},
                                           ResizeCase{{1000, 576}, {0, 0, 1000, 537}, {905, 543, 84, 24}}));

}  // namespace
