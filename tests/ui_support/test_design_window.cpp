/*
 * Tests build DesignedWindow instances from a window stream, their control streams and a colour
 * set. They check the resulting Qt window's size, title, flags, background and control registry,
 * and the order in which its lifecycle hooks run. The MainDesignWindow fixture gives the main
 * window a menu bar holding a File menu, constructs it, and processes events, so each test starts
 * from a shown, laid-out window. DesignedWindow counts its openings, closings and resizes, and
 * records how many controls existed at the opening; the tests read those counters directly. The
 * About and License windows are built inside their own tests and show different visibility and
 * resizing rules.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <memory>
#include <set>

#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/push_button.h"
#include "support/designed_window.h"

namespace {

using test_support::DesignedWindow;

class MainDesignWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    bar = new QMenuBar;
    bar->addMenu(QStringLiteral("&File"));
    window = std::make_unique<DesignedWindow>(
        ui_support::WindowStreams{ui_support::MainWindowStream(), ui_support::MainControlStreams()},
        test_support::MainWindowColours(), bar);
    window->Construct();
    // Processing events lets show and layout events arrive before any test reads sizes or hook
    // counters.
    QApplication::processEvents();
  }

  QMenuBar* bar = nullptr;
  std::unique_ptr<DesignedWindow> window;
};

TEST_F(MainDesignWindow, ContentAreaBelowTheMenuBarHasTheDesignSize) {
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->MenuBar(), bar);
  EXPECT_EQ(window->menuBar(), bar);
  // Width and Height describe the content area below the menu bar, so the Qt window is taller by
  // the bar's height, and the minimum size is 720 by 480 plus the bar.
  EXPECT_EQ(window->Width(), 960);
  EXPECT_EQ(window->Height(), 694);
  EXPECT_EQ(window->Content()->size(), QSize(960, 694));
  EXPECT_EQ(window->height(), 694 + bar->height());
  EXPECT_EQ(window->Title(), QStringLiteral("Quendrove"));
  EXPECT_EQ(window->minimumSize(), QSize(720, 480 + bar->height()));
  EXPECT_EQ(window->MaximumWidth(), 32000);
  EXPECT_EQ(window->MaximumHeight(), 32000);
  EXPECT_EQ(window->DefaultLocation(), 2);
  EXPECT_EQ(window->Type(), 0);
}

TEST_F(MainDesignWindow, KeepsTheWhiteBackgroundButDoesNotUseIt) {
  // The stream's white colour is stored, but with HasBackgroundColor false the content does not
  // auto-fill; enabling it fills with that stored colour.
  EXPECT_EQ(window->BackgroundColor(), platform::ColorGroup::FromRGB(0xFFFFFF));
  EXPECT_FALSE(window->HasBackgroundColor());
  EXPECT_FALSE(window->Content()->autoFillBackground());
  window->SetHasBackgroundColor(true);
  EXPECT_TRUE(window->Content()->autoFillBackground());
  EXPECT_EQ(window->Content()->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xFF));
}

TEST_F(MainDesignWindow, TitleBarHasCloseMinimiseAndMaximise) {
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
}

// Controls are kept in stream order, each found by its name and parented to the content widget.
// Their tab indexes are distinct and run from 0 to 21.
TEST_F(MainDesignWindow, RegistersTheControlsInCreationOrderAndFindsThemByName) {
  const std::vector<platform::Control*> controls = window->Controls();
  const auto streams = ui_support::MainControlStreams();
  ASSERT_EQ(controls.size(), streams.size());
  std::set<qint64> tabIndexes;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const QString name(streams[i].name);
    EXPECT_EQ(window->ControlByName(name), controls[i]) << name.toStdString();
    EXPECT_EQ(controls[i]->Name(), name);
    EXPECT_EQ(controls[i]->Index(), -2147483648LL);
    EXPECT_EQ(controls[i]->Widget()->parentWidget(), window->Content());
    tabIndexes.insert(controls[i]->TabIndex());
  }
  EXPECT_EQ(tabIndexes.size(), 22u);
  EXPECT_EQ(*tabIndexes.begin(), 0);
  EXPECT_EQ(*tabIndexes.rbegin(), 21);

  EXPECT_EQ(window->ControlByName(u"NoSuchControl"), nullptr);
  // ControlAs returns null for an unknown name but throws std::logic_error when the name exists
  // with another type. A duplicate name is refused with std::invalid_argument and leaves the count
  // at 22.
  EXPECT_EQ(window->ControlAs<platform::Label>(u"NoSuchControl"), nullptr);
  EXPECT_NE(window->ControlAs<platform::ListBox>(u"FilesList"), nullptr);
  EXPECT_THROW(window->ControlAs<platform::Label>(u"FilesList"), std::logic_error);
  EXPECT_THROW(window->AddControl<platform::PushButton>(QStringLiteral("AddButton")), std::invalid_argument);
  EXPECT_EQ(window->Controls().size(), 22u);
}

TEST_F(MainDesignWindow, OpensOnceWithEveryControlAndResizesAfterwards) {
  // The opening hook ran once, after all 22 controls existed, and no resize has been reported yet.
  EXPECT_EQ(window->openings, 1);
  EXPECT_EQ(window->controlsAtOpening, 22);
  EXPECT_EQ(window->resizes, 0);

  window->resize(1100, 800);
  QApplication::processEvents();
  EXPECT_EQ(window->Width(), 1100);
  // Resizing the Qt window to 800 high leaves a content height of 800 minus the bar, whereas
  // SetWidth and SetHeight set the content size directly.
  EXPECT_EQ(window->Height(), 800 - bar->height());
  EXPECT_GE(window->resizes, 1);

  window->SetWidth(900);
  window->SetHeight(600);
  QApplication::processEvents();
  EXPECT_EQ(window->Width(), 900);
  EXPECT_EQ(window->Height(), 600);

  window->hide();
  window->Show();
  QApplication::processEvents();
  // Hiding and showing again does not run the opening hook a second time.
  EXPECT_EQ(window->openings, 1);
}

TEST_F(MainDesignWindow, ClosingRunsTheClosingHook) {
  // Close runs the closing hook once and leaves the window hidden in both Qt and the wrapper.
  window->Close();
  EXPECT_EQ(window->closings, 1);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->Visible());
}

TEST(HelpDesignWindows, AboutIsMadeHiddenFixedAndWithoutTitleBarButtons) {
  DesignedWindow about(ui_support::AboutWindowStreams(), test_support::AboutWindowColours());
  about.Construct();
  QApplication::processEvents();
  // The About window is not shown by Construct, so its opening hook waits for the first Show, by
  // which time all seven controls exist.
  EXPECT_FALSE(about.isVisible());
  EXPECT_FALSE(about.Visible());
  EXPECT_EQ(about.openings, 0);
  EXPECT_EQ(about.Controls().size(), 7u);

  about.Show();
  QApplication::processEvents();
  EXPECT_TRUE(about.isVisible());
  EXPECT_EQ(about.openings, 1);
  EXPECT_EQ(about.controlsAtOpening, 7);
  EXPECT_EQ(about.Title(), QStringLiteral("About"));
  EXPECT_EQ(about.Content()->size(), QSize(234, 398));
  EXPECT_FALSE(about.Resizeable());
  // Equal minimum and maximum sizes make the window fixed, and none of the title-bar buttons is
  // present.
  EXPECT_EQ(about.minimumSize(), about.maximumSize());
  const Qt::WindowFlags flags = about.windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

  about.SetVisible(false);
  about.SetVisible(true);
  QApplication::processEvents();
  // Hiding and showing again does not rerun the opening hook.
  EXPECT_EQ(about.openings, 1);

  // A size set by code holds even though the user cannot resize the window.
  about.SetWidth(300);
  QApplication::processEvents();
  EXPECT_EQ(about.Width(), 300);
  EXPECT_EQ(about.Height(), 398);
  EXPECT_EQ(about.minimumSize(), about.maximumSize());
}

TEST(HelpDesignWindows, LicenseShowsAtOnceAndCanBeResizedWithinItsLimits) {
  DesignedWindow license(ui_support::LicenseWindowStreams(), test_support::LicenseWindowColours());
  license.Construct();
  QApplication::processEvents();
  // Unlike About, the License window is visible right after Construct.
  EXPECT_TRUE(license.isVisible());
  EXPECT_EQ(license.openings, 1);
  EXPECT_EQ(license.Title(), QStringLiteral("License Agreement"));
  EXPECT_EQ(license.Width(), 600);
  EXPECT_EQ(license.Height(), 576);
  EXPECT_EQ(license.minimumSize(), QSize(64, 64));
  EXPECT_EQ(license.maximumSize(), QSize(32000, 32000));
  EXPECT_FALSE(license.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  license.resize(10, 10);
  // A resize below the minimum is clamped to 64 by 64.
  EXPECT_EQ(license.size(), QSize(64, 64));
}

}  // namespace
