// The layout on real widgets: the main window's content size, what the controls report back,
// and a window that lacks controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <map>
#include <memory>

#include "main_window/layout_rules.h"
#include "main_window/win_main.h"
#include "main_window/window_layout_target.h"
#include "support/platform_wait.h"
#include "support/test_environment.h"
#include "ui_support/design_stream.h"
#include "ui_support/design_streams.h"

struct LayoutTag {};

template <>
struct WinMainAccess<LayoutTag> {
  static void LayoutControls(winMain& w) { w.LayoutControls(); }
};

namespace {

using main_window::ControlGeometry;

ControlGeometry GeometryOf(const platform::Control& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

std::string Describe(const ControlGeometry& g) {
  return std::to_string(g.left) + "," + std::to_string(g.top) + " " + std::to_string(g.width) + "x" +
         std::to_string(g.height);
}

using Expected = std::map<QString, ControlGeometry>;

void ExpectPlaced(const platform::Window& window, const Expected& expected) {
  for (const auto& [name, geometry] : expected) {
    const platform::Control* control = window.ControlByName(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    EXPECT_EQ(Describe(GeometryOf(*control)), Describe(geometry)) << name.toStdString();
  }
}

// Every control at the design size 960 x 694: the design positions, ConvertButton 40 high.
const Expected kDesignSize = {
    {QStringLiteral("TitleLabel"), {16, 16, 720, 22}},
    {QStringLiteral("TitleField"), {16, 42, 720, 28}},
    {QStringLiteral("FilesList"), {16, 78, 720, 296}},
    {QStringLiteral("AddButton"), {744, 78, 200, 32}},
    {QStringLiteral("RemoveButton"), {744, 118, 200, 32}},
    {QStringLiteral("MoveUpButton"), {744, 158, 200, 32}},
    {QStringLiteral("MoveDownButton"), {744, 198, 200, 32}},
    {QStringLiteral("ConvertButton"), {744, 246, 200, 40}},
    {QStringLiteral("StopButton"), {744, 294, 200, 32}},
    {QStringLiteral("SaveSettingsButton"), {744, 342, 200, 32}},
    {QStringLiteral("LoadSettingsButton"), {744, 382, 200, 32}},
    {QStringLiteral("ChapterLabel"), {16, 382, 720, 22}},
    {QStringLiteral("ChapterField"), {16, 408, 562, 26}},
    {QStringLiteral("ChapterApplyButton"), {586, 408, 150, 26}},
    {QStringLiteral("OutputLabel"), {16, 442, 720, 22}},
    {QStringLiteral("OutputField"), {16, 468, 570, 28}},
    {QStringLiteral("BrowseOutputButton"), {594, 468, 140, 28}},
    {QStringLiteral("ProgressIndicator"), {16, 506, 720, 12}},
    {QStringLiteral("StatusLabel"), {16, 524, 720, 36}},
    {QStringLiteral("LogLabel"), {16, 570, 720, 22}},
    {QStringLiteral("ClearLogButton"), {744, 564, 200, 28}},
    {QStringLiteral("LogTextArea"), {16, 596, 928, 82}},
};

class WindowLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<winMain>();
    window->show();
    ASSERT_TRUE(test_support::WaitUntil([&] { return window->isVisible(); }, 30000));
  }

  // Resizes the content area below the menu bar and waits until the window reports the size.
  void ResizeContent(int width, int height) {
    window->SetWidth(width);
    window->SetHeight(height);
    ASSERT_TRUE(test_support::WaitUntil(
        [&] { return window->Width() == width && window->Height() == height; }, 5000))
        << window->Width() << "x" << window->Height();
  }

  test_support::TestEnvironment env;
  std::unique_ptr<winMain> window;
};

// Width and Height are the content area: with the menu bar above it, the controls still come out
// at their design places.
TEST_F(WindowLayout, OpensAtTheDesignSizeBelowTheMenuBar) {
  EXPECT_EQ(window->Width(), 960);
  EXPECT_EQ(window->Height(), 694);
  ASSERT_NE(window->MenuBar(), nullptr);
  EXPECT_GT(window->MenuBar()->height(), 0);
  ExpectPlaced(*window, kDesignSize);
}

// Each resize lays every control out again, down to the minimum size and back up.
TEST_F(WindowLayout, EveryResizeLaysTheControlsOutAgain) {
  ResizeContent(720, 480);
  ExpectPlaced(*window, {
                            {QStringLiteral("FilesList"), {16, 78, 480, 140}},
                            {QStringLiteral("LoadSettingsButton"), {504, 382, 200, 32}},
                            {QStringLiteral("ChapterLabel"), {16, 226, 480, 22}},
                            {QStringLiteral("ChapterField"), {16, 252, 322, 26}},
                            {QStringLiteral("ChapterApplyButton"), {346, 252, 150, 26}},
                            {QStringLiteral("OutputField"), {16, 312, 330, 28}},
                            {QStringLiteral("BrowseOutputButton"), {354, 312, 140, 28}},
                            {QStringLiteral("ProgressIndicator"), {16, 350, 480, 12}},
                            {QStringLiteral("StatusLabel"), {16, 368, 480, 36}},
                            {QStringLiteral("LogLabel"), {16, 414, 480, 22}},
                            {QStringLiteral("ClearLogButton"), {504, 408, 200, 28}},
                            {QStringLiteral("LogTextArea"), {16, 440, 688, 80}},
                        });

  ResizeContent(1400, 1000);
  ExpectPlaced(*window, {
                            {QStringLiteral("TitleField"), {16, 42, 1160, 28}},
                            {QStringLiteral("FilesList"), {16, 78, 1160, 602}},
                            {QStringLiteral("ConvertButton"), {1184, 246, 200, 40}},
                            {QStringLiteral("ChapterApplyButton"), {1026, 714, 150, 26}},
                            {QStringLiteral("BrowseOutputButton"), {1034, 774, 140, 28}},
                            {QStringLiteral("ClearLogButton"), {1184, 870, 200, 28}},
                            {QStringLiteral("LogTextArea"), {16, 902, 1368, 82}},
                        });

  ResizeContent(960, 694);
  ExpectPlaced(*window, kDesignSize);
}

// Controls that keep a height of their own: a taller title field moves the track list and the
// whole button column down (the list's bottom edge stays); a taller chapter field is copied by
// the apply button and moves everything below it, until the log meets its floor.
TEST_F(WindowLayout, ControlsBuildOnTheHeightsTheNeighboursReport) {
  window->TitleField()->Widget()->setFixedHeight(34);
  window->ChapterField()->Widget()->setFixedHeight(30);
  WinMainAccess<LayoutTag>::LayoutControls(*window);
  ExpectPlaced(*window, {
                            {QStringLiteral("TitleField"), {16, 42, 720, 34}},
                            {QStringLiteral("FilesList"), {16, 84, 720, 290}},
                            {QStringLiteral("AddButton"), {744, 84, 200, 32}},
                            {QStringLiteral("ConvertButton"), {744, 252, 200, 40}},
                            {QStringLiteral("LoadSettingsButton"), {744, 388, 200, 32}},
                            {QStringLiteral("ChapterLabel"), {16, 382, 720, 22}},
                            {QStringLiteral("ChapterField"), {16, 408, 562, 30}},
                            {QStringLiteral("ChapterApplyButton"), {586, 408, 150, 30}},
                            {QStringLiteral("OutputLabel"), {16, 446, 720, 22}},
                            {QStringLiteral("OutputField"), {16, 472, 570, 28}},
                            {QStringLiteral("BrowseOutputButton"), {594, 472, 140, 28}},
                            {QStringLiteral("ProgressIndicator"), {16, 510, 720, 12}},
                            {QStringLiteral("StatusLabel"), {16, 528, 720, 36}},
                            {QStringLiteral("LogLabel"), {16, 574, 720, 22}},
                            {QStringLiteral("ClearLogButton"), {744, 568, 200, 28}},
                            {QStringLiteral("LogTextArea"), {16, 600, 928, 80}},
                        });
}

// An output field that will not shrink pushes the browse button right and squeezes it to 80.
TEST_F(WindowLayout, BrowseButtonFollowsTheOutputFieldsReportedWidth) {
  window->OutputField()->Widget()->setMinimumWidth(650);
  WinMainAccess<LayoutTag>::LayoutControls(*window);
  ExpectPlaced(*window, {{QStringLiteral("OutputField"), {16, 468, 650, 28}},
                         {QStringLiteral("BrowseOutputButton"), {674, 468, 80, 28}}});
}

// ---- A window that lacks controls ----

// A plain window holding the main window's controls from their designs, except one.
class PartialWindow final : public platform::Window {
 public:
  explicit PartialWindow(QStringView missing) {
    for (const ui_support::ControlStream& design : ui_support::MainControlStreams()) {
      if (design.name == missing) continue;
      AddControl(QString(design.name), ui_support::MakeControl(design.kind));
      ui_support::ApplyDesignStream(*ControlByName(QString(design.name)), design.bytes);
    }
    SetWidth(960);
    SetHeight(694);
  }
};

struct MissingCase {
  const char* missing;
  int placed;  // controls placed before the layout stops
  bool raises;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.missing; }

class WindowLayoutMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(WindowLayoutMissing, GuardOrNilControl) {
  const MissingCase& c = GetParam();
  const QString missing = QString::fromUtf8(c.missing);
  PartialWindow window(missing);
  // Push every control off its design place, so a placement shows.
  std::map<QString, ControlGeometry> before;
  for (platform::Control* control : window.Controls()) {
    control->SetBounds(1, 2, 3, 4);
  }
  for (const QStringView name : main_window::kLayoutOrder) {
    if (const platform::Control* control = window.ControlByName(name)) before[name.toString()] = GeometryOf(*control);
  }

  main_window::WindowLayoutTarget target(window, [&window](QStringView name) { return window.ControlByName(name); });
  if (c.raises) {
    EXPECT_THROW(main_window::PlaceControls(target), main_window::NilObjectException);
  } else {
    EXPECT_NO_THROW(main_window::PlaceControls(target));
  }

  int index = 0;
  for (const QStringView name : main_window::kLayoutOrder) {
    const QString key = name.toString();
    if (key == missing) {
      ++index;
      continue;
    }
    const ControlGeometry now = GeometryOf(*window.ControlByName(name));
    if (index < c.placed) {
      EXPECT_EQ(Describe(now), Describe(kDesignSize.at(key))) << c.missing << ": " << key.toStdString();
    } else {
      EXPECT_EQ(Describe(now), Describe(before.at(key))) << c.missing << ": " << key.toStdString();
    }
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, WindowLayoutMissing,
                         ::testing::Values(
                             // No track list: nothing read, nothing set, nothing raised.
                             MissingCase{"FilesList", 0, false},
                             // Any other control: those before it are placed, then it raises.
                             MissingCase{"TitleLabel", 0, true}, MissingCase{"StatusLabel", 18, true},
                             MissingCase{"LogTextArea", 21, true}));

}  // namespace
