/*
 * Checks that windows built from their design streams match the design: where each main-window
 * control stands and whether it shows, the texts and fonts of labels and buttons, and the set-up
 * of the text fields, the log, the progress bar, the track list and the About and License windows.
 * A global gtest environment builds the three windows once before the first test and deletes them
 * after the last. Tests reach controls by name through Main and In, which throw when a name yields
 * no control of the asked type, so a missing control fails the test instead of dereferencing null.
 * Tests only read the shared windows and never change them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <memory>

#include "platform/controls/bevel_button.h"
#include "platform/controls/image_viewer.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/push_button.h"
#include "platform/controls/text_area.h"
#include "platform/controls/text_field.h"
#include "support/designed_window.h"

namespace {

using test_support::DesignedWindow;

// Windows built from their streams once for the whole file.
class DesignedWindows : public ::testing::Environment {
 public:
  // Each window is constructed right after it is made, before any test runs; the main window gets
  // its own stream together with those of its controls.
  void SetUp() override {
    main = new DesignedWindow({ui_support::MainWindowStream(), ui_support::MainControlStreams()},
                              test_support::MainWindowColours());
    main->Construct();
    about = new DesignedWindow(ui_support::AboutWindowStreams(), test_support::AboutWindowColours());
    about->Construct();
    license = new DesignedWindow(ui_support::LicenseWindowStreams(), test_support::LicenseWindowColours());
    license->Construct();
  }
  // Runs once after all tests; the static pointers are left dangling, so nothing may use them
  // after this.
  void TearDown() override {
    delete main;
    delete about;
    delete license;
  }

  // Null until SetUp runs. They are static so that free helpers and plain TEST bodies can reach
  // them without a fixture.
  static inline DesignedWindow* main = nullptr;
  static inline DesignedWindow* about = nullptr;
  static inline DesignedWindow* license = nullptr;
};

// Registering during static initialisation makes gtest call SetUp before the first test; gtest
// owns and deletes the environment object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DesignedWindows);

template <class T>
T& Main(const char* name) {
  // A null result, whether from a missing name or a control of another type, becomes an exception
  // carrying the name, which gtest reports as a failure of the running test.
  T* control = DesignedWindows::main->ControlAs<T>(QString::fromLatin1(name));
  if (control == nullptr) throw std::runtime_error(name);
  return *control;
}

QColor Rgb(std::uint32_t rgb) {
  // Expected colours go through the same ColorGroup conversion as the controls' colours, so both
  // sides are compared as QColor values.
  return platform::ColorGroup::FromRGB(rgb).ToQColor();
}

// One expected placement: the control's name, its design rectangle in window coordinates and
// whether it starts shown.
struct Placed {
  const char* name;
  QRect rect;
  bool visible;
};

class DesignGeometryTest : public ::testing::TestWithParam<Placed> {};

// Position is checked both on the Qt widget and through Left and Top. Every listed control must
// also be enabled and have no tab stop.
TEST_P(DesignGeometryTest, StandsAtItsDesignRectangle) {
  const Placed& p = GetParam();
  platform::Control& control = Main<platform::Control>(p.name);
  EXPECT_EQ(control.Widget()->geometry(), p.rect);
  EXPECT_EQ(control.Left(), p.rect.x());
  EXPECT_EQ(control.Top(), p.rect.y());
  EXPECT_EQ(control.Visible(), p.visible);
  EXPECT_EQ(control.Widget()->isVisible(), p.visible);
  EXPECT_TRUE(control.Enabled());
  EXPECT_FALSE(control.AllowTabStop());
}

// Only StopButton starts hidden. The name lambda makes each control name the test's name, so names
// must be unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, DesignGeometryTest,
    ::testing::Values(
        Placed{"TitleLabel", {16, 16, 720, 22}, true}, Placed{"TitleField", {16, 42, 720, 28}, true},
        Placed{"FilesList", {16, 78, 720, 296}, true}, Placed{"AddButton", {744, 78, 200, 32}, true},
        Placed{"RemoveButton", {744, 118, 200, 32}, true}, Placed{"MoveUpButton", {744, 158, 200, 32}, true},
        Placed{"MoveDownButton", {744, 198, 200, 32}, true}, Placed{"ChapterLabel", {16, 382, 720, 22}, true},
        Placed{"ChapterField", {16, 408, 562, 26}, true},
        Placed{"ChapterApplyButton", {586, 408, 150, 26}, true},
        Placed{"OutputLabel", {16, 442, 720, 22}, true}, Placed{"OutputField", {16, 468, 570, 28}, true},
        Placed{"BrowseOutputButton", {594, 468, 140, 28}, true},
        Placed{"ConvertButton", {744, 246, 200, 38}, true}, Placed{"StopButton", {744, 294, 200, 32}, false},
        Placed{"SaveSettingsButton", {744, 342, 200, 32}, true},
        Placed{"LoadSettingsButton", {744, 382, 200, 32}, true},
        Placed{"ProgressIndicator", {16, 506, 720, 12}, true},
        Placed{"StatusLabel", {16, 524, 720, 36}, true}, Placed{"LogLabel", {16, 570, 720, 22}, true},
        Placed{"ClearLogButton", {744, 564, 200, 28}, true}, Placed{"LogTextArea", {16, 596, 928, 82}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected text, design point size and weight of one label or push button.
struct Worded {
  const char* name;
  const char* text;
  int fontSize;
  bool bold;
};

class DesignTextTest : public ::testing::TestWithParam<Worded> {};

TEST_P(DesignTextTest, ShowsItsTextInItsFont) {
  const Worded& w = GetParam();
  platform::Control& control = Main<platform::Control>(w.name);
  const QString expected = QString::fromLatin1(w.text);
  // Labels also check the colour Qt paints their text with, black here; push buttons must be
  // neither the default nor the cancel button.
  if (auto* label = dynamic_cast<platform::Label*>(&control)) {
    EXPECT_EQ(label->Text(), expected);
    EXPECT_EQ(label->LabelWidget()->text(), expected);
    EXPECT_EQ(label->LabelWidget()->palette().color(QPalette::WindowText), Rgb(0x000000));
  } else if (auto* button = dynamic_cast<platform::PushButton*>(&control)) {
    EXPECT_EQ(button->Caption(), expected);
    EXPECT_EQ(button->Button()->text(), expected);  // no ampersand to escape in any caption
    EXPECT_FALSE(button->Default());
    EXPECT_FALSE(button->Cancel());
  } else {
    // Any entry that is neither a Label nor a PushButton fails, so new entries must be one of
    // those kinds.
    FAIL() << "no text kind";
  }
  // The design size, or a little less where the system's font is too wide for the control.
  EXPECT_DOUBLE_EQ(control.Font().size, w.fontSize);
  // The stored font size must equal the design size, while the widget's size may shrink to 70%:
  // for 13 points it must lie between 9.1 and 13.
  EXPECT_LE(control.Widget()->font().pointSizeF(), w.fontSize);
  EXPECT_GE(control.Widget()->font().pointSizeF(), w.fontSize * 0.7);
  EXPECT_EQ(control.Widget()->font().bold(), w.bold);
  EXPECT_FALSE(control.Widget()->font().italic());
  EXPECT_FALSE(control.Widget()->font().underline());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, DesignTextTest,
                         ::testing::Values(Worded{"TitleLabel", "Audiobook Title", 14, true},
                                           Worded{"ChapterLabel", "Chapter Title", 13, false},
                                           Worded{"OutputLabel", "Output File", 13, false},
                                           Worded{"StatusLabel", "Ready", 13, true},
                                           Worded{"LogLabel", "Activity Log", 13, false},
                                           Worded{"AddButton", "Add Files...", 13, false},
                                           Worded{"RemoveButton", "Remove", 13, false},
                                           Worded{"MoveUpButton", "Move Up", 13, false},
                                           Worded{"MoveDownButton", "Move Down", 13, false},
                                           Worded{"ChapterApplyButton", "Update Chapter", 13, false},
                                           Worded{"BrowseOutputButton", "Browse...", 13, false},
                                           Worded{"ConvertButton", "Create Audiobook", 14, true},
                                           Worded{"StopButton", "Stop", 14, true},
                                           Worded{"SaveSettingsButton", "Save Settings...", 13, false},
                                           Worded{"LoadSettingsButton", "Load Settings...", 13, false},
                                           Worded{"ClearLogButton", "Clear Log", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The four heading labels must not wrap, while StatusLabel is multi-line and wraps in its Qt label
// as well.
TEST(MainWindowDesign, OnlyTheStatusLineWrapsItsText) {
  for (const char* name : {"TitleLabel", "ChapterLabel", "OutputLabel", "LogLabel"}) {
    EXPECT_FALSE(Main<platform::Label>(name).LabelWidget()->wordWrap()) << name;
  }
  EXPECT_TRUE(Main<platform::Label>("StatusLabel").MultiLine());
  EXPECT_TRUE(Main<platform::Label>("StatusLabel").LabelWidget()->wordWrap());
}

// Each field is checked both through the platform API and on its underlying QLineEdit.
TEST(MainWindowDesign, TextFieldsStartEmptyEditableBlackOnWhiteAndOnlyTheTitleHasAHint) {
  for (const char* name : {"TitleField", "ChapterField", "OutputField"}) {
    platform::TextField& field = Main<platform::TextField>(name);
    EXPECT_EQ(field.Text(), QString()) << name;
    EXPECT_FALSE(field.ReadOnly()) << name;
    EXPECT_FALSE(field.LineEdit()->isReadOnly()) << name;
    EXPECT_TRUE(field.LineEdit()->hasFrame()) << name;
    EXPECT_EQ(field.LineEdit()->echoMode(), QLineEdit::Normal) << name;
    EXPECT_EQ(field.LineEdit()->palette().color(QPalette::Base), Rgb(0xFFFFFF)) << name;
    EXPECT_EQ(field.LineEdit()->palette().color(QPalette::Text), Rgb(0x000000)) << name;
    EXPECT_FALSE(field.Widget()->font().bold()) << name;
  }
  // TitleField alone has placeholder text; OutputField's hint and font size are not checked here.
  EXPECT_EQ(Main<platform::TextField>("TitleField").LineEdit()->placeholderText(),
            QStringLiteral("My Audiobook"));
  EXPECT_DOUBLE_EQ(Main<platform::TextField>("TitleField").Widget()->font().pointSizeF(), 14);
  EXPECT_EQ(Main<platform::TextField>("ChapterField").LineEdit()->placeholderText(), QString());
  EXPECT_DOUBLE_EQ(Main<platform::TextField>("ChapterField").Widget()->font().pointSizeF(), 13);
}

TEST(MainWindowDesign, LogAreaIsReadOnlyMonospacedLightOnDark) {
  platform::TextArea& log = Main<platform::TextArea>("LogTextArea");
  EXPECT_TRUE(log.ReadOnly());
  EXPECT_TRUE(log.Editor()->isReadOnly());
  EXPECT_TRUE(log.MultiLine());
  EXPECT_EQ(log.Text(), QString());
  EXPECT_EQ(log.Editor()->palette().color(QPalette::Base), Rgb(0x1E1E1E));
  EXPECT_EQ(log.Editor()->palette().color(QPalette::Text), Rgb(0xE0E0E0));
  EXPECT_EQ(log.Editor()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(log.Editor()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(log.Editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_DOUBLE_EQ(log.Widget()->font().pointSizeF(), 11);
  // No "Menlo" here: a fixed-pitch font stands in.
  EXPECT_TRUE(QFontInfo(log.Widget()->font()).fixedPitch());
  // These are raw stored design properties, not Qt state.
  EXPECT_EQ(log.StoredValue("LineSpacing"), platform::PropertyValue(1.0));
  EXPECT_EQ(log.StoredValue("LineHeight"), platform::PropertyValue(0.0));
}

TEST(MainWindowDesign, ProgressBarIsStillIndeterminateAfterItsWholeStream) {
  platform::ProgressBar& bar = Main<platform::ProgressBar>("ProgressIndicator");
  // The indeterminate state shows in Qt as the range 0 to 0, while the platform maximum stays 100
  // and the value stays 0.
  EXPECT_TRUE(bar.Indeterminate());
  EXPECT_EQ(bar.MaximumValue(), 100);
  EXPECT_DOUBLE_EQ(bar.Value(), 0.0);
  EXPECT_EQ(bar.Bar()->minimum(), 0);
  EXPECT_EQ(bar.Bar()->maximum(), 0);  // Qt's busy display
  EXPECT_EQ(bar.Name(), QStringLiteral("ProgressIndicator"));
  EXPECT_EQ(bar.Index(), -2147483648LL);
}

TEST(MainWindowDesign, TrackListHasOneHeadedColumnAndNoRows) {
  platform::ListBox& list = Main<platform::ListBox>("FilesList");
  // One column whose heading is empty, yet the header row is shown.
  EXPECT_EQ(list.ColumnCount(), 1);
  EXPECT_EQ(list.HeaderAt(0), QString());
  EXPECT_TRUE(list.HasHeader());
  EXPECT_FALSE(list.Tree()->isHeaderHidden());
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.SelectedRowIndex(), -1);
  EXPECT_EQ(list.Tree()->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list.Tree()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(list.Tree()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(list.Tree()->font().pointSizeF(), QApplication::font().pointSizeF());
  // Raw stored design properties, both kept at -1.
  EXPECT_EQ(list.StoredValue("_ScrollWidth"), platform::PropertyValue(qint64{-1}));
  EXPECT_EQ(list.StoredValue("HeadingIndex"), platform::PropertyValue(qint64{-1}));
}

// Same lookup as Main, but for any of the shared windows.
template <class T>
T& In(DesignedWindow* window, const char* name) {
  T* control = window->ControlAs<T>(QString::fromLatin1(name));
  if (control == nullptr) throw std::runtime_error(name);
  return *control;
}

TEST(HelpWindowDesign, AboutControlsCarryTheirTextsFontsAndColours) {
  DesignedWindow* about = DesignedWindows::about;
  platform::Label& name = In<platform::Label>(about, "lblProgramName");
  EXPECT_EQ(name.Text(), QStringLiteral("Program Name"));
  EXPECT_DOUBLE_EQ(name.Widget()->font().pointSizeF(), 20);
  EXPECT_EQ(name.Widget()->geometry(), QRect(10, 7, 212, 35));
  EXPECT_DOUBLE_EQ(In<platform::Label>(about, "lblVersionNumber").Widget()->font().pointSizeF(), 16);
  platform::Label& credits = In<platform::Label>(about, "lblCopywrite");
  // The label keeps its design text exactly, trailing CR LF included.
  EXPECT_EQ(credits.Text(), QStringLiteral("Copywrite Information\r\n"));
  EXPECT_TRUE(credits.MultiLine());
  EXPECT_FALSE(credits.AllowTabStop());

  platform::Label& link = In<platform::Label>(about, "lblLink");
  // The link label is blue and underlined at the application's default font size, and its text
  // holds no slash.
  EXPECT_EQ(link.LabelWidget()->palette().color(QPalette::WindowText), Rgb(0x0000FF));
  EXPECT_TRUE(link.Widget()->font().underline());
  EXPECT_DOUBLE_EQ(link.Widget()->font().pointSizeF(), QApplication::font().pointSizeF());
  EXPECT_FALSE(link.Text().contains(u'/'));

  // Both About buttons report Default, and both are bold.
  for (const char* button : {"Button1", "btnLicense"}) {
    EXPECT_TRUE(In<platform::PushButton>(about, button).Default()) << button;
    EXPECT_FALSE(In<platform::PushButton>(about, button).Cancel()) << button;
    EXPECT_TRUE(In<platform::PushButton>(about, button).Widget()->font().bold()) << button;
  }
  EXPECT_EQ(In<platform::PushButton>(about, "btnLicense").Caption(), QStringLiteral("License Agreement"));
  EXPECT_EQ(In<platform::ImageViewer>(about, "imgDonate").Widget()->geometry(), QRect(24, 239, 190, 105));

  // Collects TabIndex in the order Controls() lists the controls; the expected 0 to 6 means there
  // are exactly seven controls, numbered in that order.
  std::vector<qint64> tabs;
  for (platform::Control* control : about->Controls()) tabs.push_back(control->TabIndex());
  EXPECT_EQ(tabs, (std::vector<qint64>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(HelpWindowDesign, LicenseTextIsEditableAndTheOkButtonIsBoldMonospaceOnGreen) {
  DesignedWindow* license = DesignedWindows::license;
  platform::TextArea& text = In<platform::TextArea>(license, "txtLicense");
  EXPECT_FALSE(text.ReadOnly());
  // AllowTabs false goes with Qt's tabChangesFocus true: Tab moves focus out of the text instead
  // of inserting a tab.
  EXPECT_FALSE(text.AllowTabs());
  EXPECT_TRUE(text.Editor()->tabChangesFocus());
  EXPECT_EQ(text.Widget()->geometry(), QRect(0, 0, 600, 537));
  EXPECT_DOUBLE_EQ(text.Widget()->font().pointSizeF(), 14);
  EXPECT_EQ(text.Editor()->palette().color(QPalette::Base), Rgb(0xFFFFFF));
  // Raw stored design property, not Qt state.
  EXPECT_EQ(text.StoredValue("UnicodeMode"), platform::PropertyValue(qint64{1}));

  platform::BevelButton& ok = In<platform::BevelButton>(license, "btnOK");
  EXPECT_EQ(ok.Caption(), QStringLiteral("OK"));
  EXPECT_EQ(ok.Widget()->geometry(), QRect(505, 543, 84, 24));
  // The green background is checked both as the platform colour and in the Qt button palette,
  // together with black caption text.
  EXPECT_TRUE(ok.HasBackgroundColor());
  EXPECT_EQ(ok.BackgroundColor(), platform::ColorGroup::FromRGB(0x80FF80));
  EXPECT_EQ(ok.Button()->palette().color(QPalette::Button), Rgb(0x80FF80));
  EXPECT_EQ(ok.Button()->palette().color(QPalette::ButtonText), Rgb(0x000000));
  EXPECT_FALSE(ok.Value());
  EXPECT_TRUE(ok.Widget()->font().bold());
  EXPECT_DOUBLE_EQ(ok.Widget()->font().pointSizeF(), 15);
  // As with the log, the resolved font is tested for fixed pitch rather than for a family name.
  EXPECT_TRUE(QFontInfo(ok.Widget()->font()).fixedPitch());
  EXPECT_FALSE(ok.AllowTabStop());
}

}  // namespace
