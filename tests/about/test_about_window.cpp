/*
 * Drives the About window through its accessor, its Show, its OK button and a window-manager
 * close. The checks are that the accessor builds one hidden window, that the window is kept after
 * hiding, and that it shows again unchanged. Each picture test writes a four-colour picture as
 * DonatePayPal.png into the environment's resources folder. The fixture clears the cached donate
 * picture before and after each test, so each load reads the file that test wrote. Link tests
 * press the two link controls and read the addresses the environment records as opened.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QPointer>
#include <QWindow>

#include "about/about_contents.h"
#include "about/about_links.h"
#include "about/gui/donate_picture.h"
#include "about/gui/win_about.h"
#include "about/gui/win_license.h"
#include "about/license_terms.h"
#include "support/app_main.h"
#include "support/help_windows.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

namespace {

using test_support::RegisteredAboutWindow;
using test_support::RegisteredLicenseWindow;

// The four quarter colours, shared by QuarteredPicture and by the pixel checks, so each check
// names the quarter it expects to see.
const QColor kTopLeft(Qt::red);
const QColor kTopRight(Qt::blue);
const QColor kBottomLeft(Qt::green);
const QColor kBottomRight(Qt::yellow);

// A picture of four coloured quarters.
QImage QuarteredPicture(QSize size) {
  // The quarters meet at integer halves, so with an odd width such as 95 the left quarters take
  // columns 0 to 46 and the right ones columns 47 to 94.
  QImage picture(size, QImage::Format_ARGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const bool left = x < size.width() / 2;
      const bool top = y < size.height() / 2;
      picture.setPixelColor(x, y, top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight));
    }
  }
  return picture;
}

::testing::AssertionResult ColourAt(const QImage& image, int x, int y, const QColor& expected) {
  // Scaling blends colours, so each RGB channel may differ by up to 3. The alpha must be at least
  // 252, because every quarter colour is opaque.
  const QColor actual = image.pixelColor(x, y);
  if (qAbs(actual.red() - expected.red()) <= 3 && qAbs(actual.green() - expected.green()) <= 3 &&
      qAbs(actual.blue() - expected.blue()) <= 3 && actual.alpha() >= 252) {
    return ::testing::AssertionSuccess();
  }
  // On failure the message gives the pixel's position and its actual colour as hex ARGB, so a
  // mismatch shows which quarter bled into the probe.
  return ::testing::AssertionFailure()
         << "pixel " << x << "," << y << " is " << actual.name(QColor::HexArgb).toStdString();
}

class AboutWindowTest : public ::testing::Test {
 protected:
  // DonatePictureIsKeptOnceLoaded shows that a loaded picture stays cached, so the cache is
  // forgotten here; otherwise a picture from an earlier test would be handed out in place of this
  // test's file.
  void SetUp() override { about::ForgetDonatePictureForTesting(); }
  // Destroying the help windows leaves no About or License window registered, which
  // AccessorMakesOneHiddenWindowAndReturnsItAgain relies on when it expects nullptr first.
  void TearDown() override {
    test_support::DestroyHelpWindows();
    about::ForgetDonatePictureForTesting();
  }

  // This is the file the donate-picture loader reads: putting a 60 x 30 picture here makes
  // about::DonatePayPal return a 60 x 30 image.
  QString PicturePath() const { return env.Resources().Child(QStringLiteral("DonatePayPal.png")).Path(); }
  // ASSERT_TRUE inside this helper ends only the helper, so a failed save is recorded but the
  // calling test still runs on.
  void PutPicture(QSize size) const { ASSERT_TRUE(QuarteredPicture(size).save(PicturePath(), "PNG")); }

  test_support::TestEnvironment env{false};
};

// The accessor builds the window hidden and registers it. Further calls return that same object,
// and Show alone makes it visible.
TEST_F(AboutWindowTest, AccessorMakesOneHiddenWindowAndReturnsItAgain) {
  EXPECT_EQ(RegisteredAboutWindow(), nullptr);
  winAbout* first = winAboutInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(winAboutInstance(), first);
  EXPECT_EQ(RegisteredAboutWindow(), first);

  first->Show();
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->Title(), QStringLiteral("About"));
  EXPECT_EQ(QSize(first->Width(), first->Height()), QSize(234, 398));
  // Equal minimum and maximum sizes fix the window at 234 x 398.
  EXPECT_EQ(first->minimumSize(), first->maximumSize()) << "the About window is not resizable";
  EXPECT_FALSE(first->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(AboutWindowTest, OpeningFillsInNameVersionAndCredits) {
  winAbout* window = winAboutInstance();
  // Before Show the label still holds its placeholder text; Show is what fills in the name,
  // version and credits.
  EXPECT_EQ(window->lblProgramName()->Text(), QStringLiteral("Program Name"));
  window->Show();
  EXPECT_EQ(window->lblProgramName()->Text(), QStringLiteral("Quendrove"));
  EXPECT_EQ(window->lblVersionNumber()->Text(), QStringLiteral("1.2.0"));
  EXPECT_EQ(window->lblCopywrite()->Text(), about::CreditText());
  const auto link = qobject_cast<platform::Label*>(window->ControlByName(u"lblLink"));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Text(), QString(about::kWebSiteHost));
  // The link label's text colour is checked as a packed RGB value.
  EXPECT_EQ(link->TextColor().RGB(), 0x0000FFu);
}

// OK hides the window and keeps it: the next request shows the very same window and controls with
// what its opening put into them.
TEST_F(AboutWindowTest, OkHidesAndTheSameWindowShowsAgainWithTheSameContents) {
  PutPicture({300, 150});
  QPointer<winAbout> window = winAboutInstance();
  window->Show();
  // The control list and the fitted picture are captured now, so the later comparisons prove that
  // the second Show reuses the same controls and does not rebuild the picture.
  const std::vector<platform::Control*> controls = window->Controls();
  const QString version = window->lblVersionNumber()->Text();
  const QImage fitted = window->imgDonate()->Image();
  // A 300 x 150 picture becomes 190 x 105: it is stretched to the viewer, not scaled in
  // proportion.
  ASSERT_EQ(fitted.size(), QSize(190, 105));

  window->Button1()->Button()->click();
  EXPECT_FALSE(window->isVisible());
  // Any pending deleteLater runs here, so if OK had scheduled the window for deletion the QPointer
  // would now be null.
  test_support::FlushDeferredDeletes();
  ASSERT_FALSE(window.isNull());

  winAbout* again = winAboutInstance();
  EXPECT_EQ(again, window.data());
  again->Show();
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(again->Controls(), controls);
  EXPECT_EQ(again->lblProgramName()->Text(), QStringLiteral("Quendrove"));
  EXPECT_EQ(again->lblVersionNumber()->Text(), version);
  EXPECT_EQ(again->lblCopywrite()->Text(), about::CreditText());
  EXPECT_EQ(again->imgDonate()->Image(), fitted);
}

TEST_F(AboutWindowTest, WindowManagerCloseHidesLikeOk) {
  QPointer<winAbout> window = winAboutInstance();
  window->Show();
  ASSERT_NE(window->windowHandle(), nullptr);
  // CloseFromWindowManager sends the window a close the way the desktop would, rather than through
  // the OK button.
  test_support::CloseFromWindowManager(window);
  test_support::FlushDeferredDeletes();
  ASSERT_FALSE(window.isNull());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(winAboutInstance(), window.data());
}

// Runs the picture test once for each source size listed in INSTANTIATE_TEST_SUITE_P(Sizes,
// AboutPictureTest, ...).
class AboutPictureTest : public AboutWindowTest, public ::testing::WithParamInterface<QSize> {};

// Whatever the picture's size, the viewer shows all of it stretched to 190 x 105, each quarter
// on its own quarter; the kept picture keeps its own size.
TEST_P(AboutPictureTest, DonatePictureIsStretchedToTheViewer) {
  PutPicture(GetParam());
  winAbout* window = winAboutInstance();
  // Before Show the viewer holds the loaded picture at its own size; Show replaces it with the
  // stretched copy.
  EXPECT_EQ(window->imgDonate()->Image().size(), GetParam()) << "unscaled until the window opens";
  window->Show();

  const QImage shown = window->imgDonate()->Image();
  ASSERT_EQ(shown.size(), QSize(190, 105));
  EXPECT_TRUE(shown.hasAlphaChannel());
  EXPECT_TRUE(ColourAt(shown, 2, 2, kTopLeft));
  EXPECT_TRUE(ColourAt(shown, 187, 2, kTopRight));
  EXPECT_TRUE(ColourAt(shown, 2, 102, kBottomLeft));
  EXPECT_TRUE(ColourAt(shown, 187, 102, kBottomRight));
  // These probes lie about 4 pixels either side of the split at (95, 52). Take the 95 x 210
  // source: its quarters meet at (47, 105), and the axis factors 2 and 0.5 move that point to (94,
  // 52.5).
  EXPECT_TRUE(ColourAt(shown, 90, 48, kTopLeft));
  EXPECT_TRUE(ColourAt(shown, 99, 56, kBottomRight));
  // Stretching works on a copy: the cached picture keeps the size of the file.
  EXPECT_EQ(about::DonatePayPal().size(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, AboutPictureTest,
                         ::testing::Values(QSize(380, 105), QSize(95, 210), QSize(300, 150), QSize(40, 400)),
                         [](const auto& info) {
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

// No picture file is written, so the loader finds nothing, the viewer stays empty and keeps its
// width of 190, and the window still opens and closes.
TEST_F(AboutWindowTest, WithoutAPictureTheWindowOpensWithAnEmptyViewer) {
  winAbout* window = winAboutInstance();
  EXPECT_EQ(window->Controls().size(), 7u);
  window->Show();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->imgDonate()->Image().isNull());
  EXPECT_EQ(window->lblCopywrite()->Text(), about::CreditText());
  EXPECT_EQ(window->imgDonate()->Width(), 190);

  window->Button1()->Button()->click();
  EXPECT_FALSE(window->isVisible());
}

// The first picture loaded is kept and handed out again without reading the file; a failed load
// is not kept.
TEST_F(AboutWindowTest, DonatePictureIsKeptOnceLoaded) {
  // The first call fails because no file exists yet. That failure is not cached, since the next
  // call after PutPicture loads the 60 x 30 picture.
  EXPECT_TRUE(about::DonatePayPal().isNull());
  PutPicture({60, 30});
  const QImage loaded = about::DonatePayPal();
  ASSERT_EQ(loaded.size(), QSize(60, 30));
  ASSERT_TRUE(QFile::remove(PicturePath()));
  // The file is gone, yet the same cacheKey comes back, so this call reused the kept image without
  // reading the disk.
  EXPECT_EQ(about::DonatePayPal().cacheKey(), loaded.cacheKey());
}

struct LinkCase {
  // The control's name as given to ControlByName, paired with the address a press on that control
  // should open.
  const char* control;
  QLatin1StringView url;
};

// Lets gtest print a case by its control name instead of dumping the struct's bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
  *os << c.control;
}

class AboutLinkTest : public AboutWindowTest, public ::testing::WithParamInterface<LinkCase> {};

// A press opens the address at once, exactly once; the release adds nothing and the window stays.
TEST_P(AboutLinkTest, PressOpensItsAddressOnce) {
  PutPicture({300, 150});
  winAbout* window = winAboutInstance();
  window->Show();
  platform::Control* control = window->ControlByName(QString::fromLatin1(GetParam().control));
  ASSERT_NE(control, nullptr);

  // The press alone must record the address; the release checked next may not add a second entry.
  test_support::PressMouse(control->Widget(), 5, 5);
  EXPECT_EQ(env.openedUrls, QStringList{QString(GetParam().url)});
  test_support::ReleaseMouse(control->Widget(), 5, 5);
  EXPECT_EQ(env.openedUrls.size(), 1);
  EXPECT_TRUE(window->isVisible());

  // A second press near the opposite corner records a second entry, so each press opens the
  // address once and the control responds across its whole area.
  test_support::PressMouse(control->Widget(), control->Width() - 3, control->Height() - 3);
  EXPECT_EQ(env.openedUrls.size(), 2);
}

// Pairs the link label with the web site address and the donate picture with the donation page
// address.
INSTANTIATE_TEST_SUITE_P(Links, AboutLinkTest,
                         ::testing::Values(LinkCase{"lblLink", about::kWebSiteUrl},
                                           LinkCase{"imgDonate", about::kDonationPageUrl}));

// The License Agreement button brings up the one License window beside the About window; after
// the License window's OK it brings up a new one with the terms filled in again.
TEST_F(AboutWindowTest, LicenseButtonShowsTheLicenseWindowBesideIt) {
  winAbout* window = winAboutInstance();
  window->Show();
  window->btnLicense()->Button()->click();
  QPointer<winLicense> license = qobject_cast<winLicense*>(RegisteredLicenseWindow());
  ASSERT_FALSE(license.isNull());
  EXPECT_TRUE(license->isVisible());
  EXPECT_TRUE(window->isVisible());

  // A second click while the License window is open returns the registered window and builds no
  // new one.
  window->btnLicense()->Button()->click();
  EXPECT_EQ(RegisteredLicenseWindow(), license.data());

  license->btnOK()->Button()->click();
  test_support::FlushDeferredDeletes();
  // Unlike the About window, the License window is deleted once its OK is clicked and deferred
  // deletes run.
  ASSERT_TRUE(license.isNull());
  window->btnLicense()->Button()->click();
  auto* fresh = qobject_cast<winLicense*>(RegisteredLicenseWindow());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->isVisible());
  EXPECT_EQ(fresh->txtLicense()->Text(), about::LicenseTermsText(QStringLiteral("Quendrove")));
  EXPECT_TRUE(window->isVisible());
}

}  // namespace

int main(int argc, char** argv) {
  // The version and credit checks above expect an application object, which the without-app
  // executable lacks, so this main starts the tests through test_support::RunTestsWithApp.
  return test_support::RunTestsWithApp(argc, argv);
}
