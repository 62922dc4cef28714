/*
 * Checks main_window::LayoutControls against FakeWindow, a LayoutTarget that stores each Left,
 * Top, Width and Height setting, can drop controls or force a width or height that the layout then
 * reads back, and logs every setting and read. Parameterized tables pin every control at three
 * window sizes and sweep heights and widths across the points where the track list, the log and
 * the columns reach their floors. Further tests cover sizes read back that shift later controls,
 * the exact order of the 88 settings, stopping at a missing control, and the track list's column
 * headings and widths.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <numeric>
#include <vector>

#include "main_window/layout_rules.h"
#include "platform/controls/column_widths.h"

namespace {

using main_window::ControlGeometry;
using main_window::LayoutOutcome;

// The controls in the order in which they are placed.
const QStringList kNames = {QStringLiteral("TitleLabel"),         QStringLiteral("TitleField"),
                            QStringLiteral("FilesList"),          QStringLiteral("AddButton"),
                            QStringLiteral("RemoveButton"),       QStringLiteral("MoveUpButton"),
                            QStringLiteral("MoveDownButton"),     QStringLiteral("ConvertButton"),
                            QStringLiteral("StopButton"),         QStringLiteral("SaveSettingsButton"),
                            QStringLiteral("LoadSettingsButton"), QStringLiteral("ChapterLabel"),
                            QStringLiteral("ChapterField"),       QStringLiteral("ChapterApplyButton"),
                            QStringLiteral("OutputLabel"),        QStringLiteral("OutputField"),
                            QStringLiteral("BrowseOutputButton"), QStringLiteral("ProgressIndicator"),
                            QStringLiteral("StatusLabel"),        QStringLiteral("LogLabel"),
                            QStringLiteral("ClearLogButton"),     QStringLiteral("LogTextArea")};

// A window whose controls hold what they are given, unless told to report a fixed width or
// height of their own. It logs every read and setting.
class FakeWindow final : public main_window::LayoutTarget {
 public:
  // All 22 controls start at -1 in every field, so a geometry still at -1 after a run shows that
  // the layout never set that control.
  FakeWindow(int width, int height) : width_(width), height_(height) {
    for (const QString& name : kNames) controls_[name] = ControlGeometry{-1, -1, -1, -1};
  }

  // Removing the entry makes HasControl answer false for that name; At and Get use std::map::at,
  // which throws for it.
  void Remove(const QString& name) { controls_.erase(name); }
  // A forced value replaces whatever the layout sets, while the setting is still logged, so a
  // later Get hands the forced size back to the layout; the read-back tests depend on this.
  void FixWidth(const QString& name, int width) { fixedWidth_[name] = width; }
  void FixHeight(const QString& name, int height) { fixedHeight_[name] = height; }

  ControlGeometry At(const QString& name) const { return controls_.at(name); }
  const QStringList& Settings() const { return settings_; }
  const QStringList& Reads() const { return reads_; }
  const QStringList& EarlyReads() const { return earlyReads_; }
  // Zeroing setCount_ as well lets the early-read check in Get start over on the next run; without
  // it the counts would pass four and every read would be logged as early.
  void ClearLogs() {
    settings_.clear();
    reads_.clear();
    earlyReads_.clear();
    setCount_.clear();
  }

  // Logged in the reads as plain Width and Height, so a run that reads nothing at all, as
  // NoTrackListReadsNothing expects, leaves Reads empty.
  int ContentWidth() override {
    reads_ << QStringLiteral("Width");
    return width_;
  }
  int ContentHeight() override {
    reads_ << QStringLiteral("Height");
    return height_;
  }
  bool HasControl(QStringView name) override { return controls_.count(name.toString()) != 0; }
  // Every read is logged before the early check, so Reads counts all of them. What comes back is
  // the stored geometry, including any forced width or height.
  ControlGeometry Get(QStringView name) override {
    const QString key = name.toString();
    reads_ << key;
    // A control is read once all four of its settings are made, except that the track list and
    // the log read their own Top before their Height.
    const int made = setCount_[key];
    // Three settings means Left, Top and Width are made and Height is not, given the Left, Top,
    // Width, Height order that MakesAll88SettingsInOrderOnEveryRun expects.
    const bool ownTop =
        made == 3 && (key == QStringLiteral("FilesList") || key == QStringLiteral("LogTextArea"));
    if (made != 4 && !ownTop) earlyReads_ << key;
    return controls_.at(key);
  }
  void SetLeft(QStringView name, int value) override { Record(u"Left", name).left = value; }
  void SetTop(QStringView name, int value) override { Record(u"Top", name).top = value; }
  void SetWidth(QStringView name, int value) override {
    const QString key = name.toString();
    // A fixed entry wins only for names passed to FixWidth; otherwise the layout's value is stored
    // as given, negative widths included.
    Record(u"Width", name).width = fixedWidth_.count(key) ? fixedWidth_[key] : value;
  }
  void SetHeight(QStringView name, int value) override {
    const QString key = name.toString();
    Record(u"Height", name).height = fixedHeight_.count(key) ? fixedHeight_[key] : value;
  }

 private:
  // Each setter goes through here, so each setting is logged as "Property Name" in call order and
  // counted for its control before the value is stored.
  ControlGeometry& Record(QStringView property, QStringView name) {
    const QString key = name.toString();
    settings_ << property.toString() + u' ' + key;
    ++setCount_[key];
    return controls_.at(key);
  }

  int width_;
  int height_;
  std::map<QString, ControlGeometry> controls_;
  std::map<QString, int> fixedWidth_;
  std::map<QString, int> fixedHeight_;
  // Settings per control since construction or the last ClearLogs; Get treats four as a complete
  // placement.
  std::map<QString, int> setCount_;
  QStringList settings_;
  QStringList reads_;
  QStringList earlyReads_;
};

// ExpectGeometry compares these strings, so a mismatch prints all four numbers of both sides; {16,
// 78, 720, 296} becomes "16,78 720x296".
std::string Describe(const ControlGeometry& g) {
  return std::to_string(g.left) + "," + std::to_string(g.top) + " " + std::to_string(g.width) + "x" +
         std::to_string(g.height);
}

void ExpectGeometry(const FakeWindow& window, const QString& name, const ControlGeometry& expected) {
  EXPECT_EQ(Describe(window.At(name)), Describe(expected)) << name.toStdString();
}

// ---- Every control at three window sizes ----

struct FullCase {
  int width;
  int height;
  std::array<ControlGeometry, 22> expected;  // in the order of kNames
};

void PrintTo(const FullCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height;
}

class LayoutFullTable : public ::testing::TestWithParam<FullCase> {};

TEST_P(LayoutFullTable, PlacesEveryControl) {
  const FullCase& c = GetParam();
  FakeWindow window(c.width, c.height);
  ASSERT_EQ(main_window::LayoutControls(window), LayoutOutcome::kPlaced);
  for (int i = 0; i < 22; ++i) ExpectGeometry(window, kNames[i], c.expected[i]);
}

// At 960 the left column is 960 - 240 = 720 wide, the button column starts at 16 + 720 + 8 = 744,
// and the log spans 960 - 32 = 928 and ends at 596 + 82 = 678, 16 above the bottom. The chapter
// label sits 8 below the list, at 78 + 296 + 8 = 382. At 1400x1000 the extra 306 of height all
// goes to the list: 296 + 306 = 602. At 720x480 the list would get 296 - 214 = 82, so it stops at
// 140.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LayoutFullTable,
    ::testing::Values(
        // The design size: the design positions, with ConvertButton 40 high.
        FullCase{
            960, 694, {{{16, 16, 720, 22},   {16, 42, 720, 28},   {16, 78, 720, 296},  {744, 78, 200, 32},
                        {744, 118, 200, 32}, {744, 158, 200, 32}, {744, 198, 200, 32}, {744, 246, 200, 40},
                        {744, 294, 200, 32}, {744, 342, 200, 32}, {744, 382, 200, 32}, {16, 382, 720, 22},
                        {16, 408, 562, 26},  {586, 408, 150, 26}, {16, 442, 720, 22},  {16, 468, 570, 28},
                        {594, 468, 140, 28}, {16, 506, 720, 12},  {16, 524, 720, 36},  {16, 570, 720, 22},
                        {744, 564, 200, 28}, {16, 596, 928, 82}}}},
        // The minimum size: the track list and the log at their floors.
        FullCase{
            720, 480, {{{16, 16, 480, 22},   {16, 42, 480, 28},   {16, 78, 480, 140},  {504, 78, 200, 32},
                        {504, 118, 200, 32}, {504, 158, 200, 32}, {504, 198, 200, 32}, {504, 246, 200, 40},
                        {504, 294, 200, 32}, {504, 342, 200, 32}, {504, 382, 200, 32}, {16, 226, 480, 22},
                        {16, 252, 322, 26},  {346, 252, 150, 26}, {16, 286, 480, 22},  {16, 312, 330, 28},
                        {354, 312, 140, 28}, {16, 350, 480, 12},  {16, 368, 480, 36},  {16, 414, 480, 22},
                        {504, 408, 200, 28}, {16, 440, 688, 80}}}},
        // Tall and wide: the track list takes the growth, the log stays 82 high.
        FullCase{1400,
                 1000,
                 {{{16, 16, 1160, 22},   {16, 42, 1160, 28},   {16, 78, 1160, 602},  {1184, 78, 200, 32},
                   {1184, 118, 200, 32}, {1184, 158, 200, 32}, {1184, 198, 200, 32}, {1184, 246, 200, 40},
                   {1184, 294, 200, 32}, {1184, 342, 200, 32}, {1184, 382, 200, 32}, {16, 688, 1160, 22},
                   {16, 714, 1002, 26},  {1026, 714, 150, 26}, {16, 748, 1160, 22},  {16, 774, 1010, 28},
                   {1034, 774, 140, 28}, {16, 812, 1160, 12},  {16, 830, 1160, 36},  {16, 876, 1160, 22},
                   {1184, 870, 200, 28}, {16, 902, 1368, 82}}}}));

// ---- Heights around 538, at the design width ----

struct HeightCase {
  int height;
  int filesListHeight;
  int chapterLabelTop;
  int chapterFieldTop;
  int outputLabelTop;
  int outputFieldTop;
  int progressTop;
  int statusTop;
  int logLabelTop;
  int clearLogTop;
  int logTop;
  int logHeight;
};

void PrintTo(const HeightCase& c, std::ostream* os) {
  *os << "960x" << c.height;
}

class LayoutHeights : public ::testing::TestWithParam<HeightCase> {};

TEST_P(LayoutHeights, TrackListTakesTheHeightDownToItsFloor) {
  const HeightCase& c = GetParam();
  FakeWindow window(960, c.height);
  ASSERT_EQ(main_window::LayoutControls(window), LayoutOutcome::kPlaced);
  ExpectGeometry(window, QStringLiteral("FilesList"), {16, 78, 720, c.filesListHeight});
  ExpectGeometry(window, QStringLiteral("ChapterLabel"), {16, c.chapterLabelTop, 720, 22});
  ExpectGeometry(window, QStringLiteral("ChapterField"), {16, c.chapterFieldTop, 562, 26});
  ExpectGeometry(window, QStringLiteral("ChapterApplyButton"), {586, c.chapterFieldTop, 150, 26});
  ExpectGeometry(window, QStringLiteral("OutputLabel"), {16, c.outputLabelTop, 720, 22});
  ExpectGeometry(window, QStringLiteral("OutputField"), {16, c.outputFieldTop, 570, 28});
  ExpectGeometry(window, QStringLiteral("BrowseOutputButton"), {594, c.outputFieldTop, 140, 28});
  ExpectGeometry(window, QStringLiteral("ProgressIndicator"), {16, c.progressTop, 720, 12});
  ExpectGeometry(window, QStringLiteral("StatusLabel"), {16, c.statusTop, 720, 36});
  ExpectGeometry(window, QStringLiteral("LogLabel"), {16, c.logLabelTop, 720, 22});
  // The clear button's top stays 32 above the log's top (28 high plus a gap of 4), for example 596
  // - 32 = 564, so it follows the log rather than the log label.
  ExpectGeometry(window, QStringLiteral("ClearLogButton"), {744, c.clearLogTop, 200, 28});
  ExpectGeometry(window, QStringLiteral("LogTextArea"), {16, c.logTop, 928, c.logHeight});
  // The button column does not depend on the height.
  ExpectGeometry(window, QStringLiteral("AddButton"), {744, 78, 200, 32});
  ExpectGeometry(window, QStringLiteral("LoadSettingsButton"), {744, 382, 200, 32});
}

// The list height is 296 - (694 - height), down to its floor of 140 at 538; at 2000 that gives 296
// + 1306 = 1602. Below 538 the log loses one pixel per pixel of height, 82 at 538 and 81 at 537,
// until its own floor of 80 at 536, after which nothing moves at 535 or 400.
INSTANTIATE_TEST_SUITE_P(
    Heights, LayoutHeights,
    ::testing::Values(HeightCase{2000, 1602, 1688, 1714, 1748, 1774, 1812, 1830, 1876, 1870, 1902, 82},
                      HeightCase{544, 146, 232, 258, 292, 318, 356, 374, 420, 414, 446, 82},
                      HeightCase{539, 141, 227, 253, 287, 313, 351, 369, 415, 409, 441, 82},
                      HeightCase{538, 140, 226, 252, 286, 312, 350, 368, 414, 408, 440, 82},
                      HeightCase{537, 140, 226, 252, 286, 312, 350, 368, 414, 408, 440, 81},
                      HeightCase{536, 140, 226, 252, 286, 312, 350, 368, 414, 408, 440, 80},
                      HeightCase{535, 140, 226, 252, 286, 312, 350, 368, 414, 408, 440, 80},
                      HeightCase{400, 140, 226, 252, 286, 312, 350, 368, 414, 408, 440, 80}));

// ---- Widths, down to below what the window allows ----

struct WidthCase {
  int width;
  int buttonColumnX;
  int contentWidth;
  int chapterFieldWidth;
  int applyLeft;
  int outputFieldWidth;
  int browseLeft;
  int browseWidth;
  int logWidth;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << c.width << "x694";
}

class LayoutWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(LayoutWidths, ColumnsFollowTheWidthDownToTheirFloors) {
  const WidthCase& c = GetParam();
  FakeWindow window(c.width, 694);
  ASSERT_EQ(main_window::LayoutControls(window), LayoutOutcome::kPlaced);
  // The left-column controls all start at 16 and share the content width.
  for (const char* name : {"TitleLabel", "TitleField", "FilesList", "ChapterLabel", "OutputLabel",
                           "ProgressIndicator", "StatusLabel", "LogLabel"}) {
    const ControlGeometry g = window.At(QString::fromUtf8(name));
    EXPECT_EQ(g.left, 16) << name;
    EXPECT_EQ(g.width, c.contentWidth) << name;
  }
  // The clear-log button shares the button column's left edge and its width of 200.
  for (const char* name : {"AddButton", "RemoveButton", "MoveUpButton", "MoveDownButton", "ConvertButton",
                           "StopButton", "SaveSettingsButton", "LoadSettingsButton", "ClearLogButton"}) {
    const ControlGeometry g = window.At(QString::fromUtf8(name));
    EXPECT_EQ(g.left, c.buttonColumnX) << name;
    EXPECT_EQ(g.width, 200) << name;
  }
  // The height stays at 694, so these tops are the design ones and only the widths and left edges
  // vary.
  ExpectGeometry(window, QStringLiteral("ChapterField"), {16, 408, c.chapterFieldWidth, 26});
  ExpectGeometry(window, QStringLiteral("ChapterApplyButton"), {c.applyLeft, 408, 150, 26});
  ExpectGeometry(window, QStringLiteral("OutputField"), {16, 468, c.outputFieldWidth, 28});
  ExpectGeometry(window, QStringLiteral("BrowseOutputButton"), {c.browseLeft, 468, c.browseWidth, 28});
  ExpectGeometry(window, QStringLiteral("LogTextArea"), {16, 596, c.logWidth, 82});
}

// Content width is width - 240, with a floor of 240. The button column starts at width - 216, with
// its own floor of 256, so at 479 it starts at 263 while the content still ends at 256. The log is
// width - 32 with no floor, so 20 gives -12. The chapter field is content - 158 and the output
// field is content - 150, both with a floor of 200. The browse width is content - field - 8,
// clamped to 80..140: at 560 that is 320 - 200 - 8 = 112, and at 527 it is 79, which becomes 80.
INSTANTIATE_TEST_SUITE_P(
    Widths, LayoutWidths,
    ::testing::Values(WidthCase{1920, 1704, 1680, 1522, 1546, 1530, 1554, 140, 1888},
                      WidthCase{720, 504, 480, 322, 346, 330, 354, 140, 688},
                      // Chapter row ends exactly on the left column's edge; below 598 it overruns.
                      WidthCase{598, 382, 358, 200, 224, 208, 232, 140, 566},
                      WidthCase{597, 381, 357, 200, 224, 207, 231, 140, 565},
                      // Output row: 2 short at 590, 1 short at 589, exact from 588 to 528.
                      WidthCase{590, 374, 350, 200, 224, 200, 224, 140, 558},
                      WidthCase{589, 373, 349, 200, 224, 200, 224, 140, 557},
                      WidthCase{560, 344, 320, 200, 224, 200, 224, 112, 528},
                      WidthCase{528, 312, 288, 200, 224, 200, 224, 80, 496},
                      WidthCase{527, 311, 287, 200, 224, 200, 224, 80, 495},
                      // The content width's floor of 240, then the button column's of 256.
                      WidthCase{480, 264, 240, 200, 224, 200, 224, 80, 448},
                      WidthCase{479, 263, 240, 200, 224, 200, 224, 80, 447},
                      WidthCase{472, 256, 240, 200, 224, 200, 224, 80, 440},
                      WidthCase{471, 256, 240, 200, 224, 200, 224, 80, 439},
                      WidthCase{20, 256, 240, 200, 224, 200, 224, 80, -12}));

// ---- Values read back from the controls ----

// A title field of fixed height pushes the track list and the whole button column down; the
// track list's bottom edge, and so everything under it, stays where it was.
TEST(LayoutReadBack, TitleFieldHeightMovesTheTrackListAndTheButtonColumn) {
  // The list starts at 42 + 34 + 8 = 84 and shrinks to 290 so that its bottom stays at 374. The
  // button column starts at the list's top, so every button moves down 6, for example
  // ConvertButton from 246 to 252.
  FakeWindow window(960, 694);
  window.FixHeight(QStringLiteral("TitleField"), 34);
  ASSERT_EQ(main_window::LayoutControls(window), LayoutOutcome::kPlaced);
  ExpectGeometry(window, QStringLiteral("TitleField"), {16, 42, 720, 34});
  ExpectGeometry(window, QStringLiteral("FilesList"), {16, 84, 720, 290});
  ExpectGeometry(window, QStringLiteral("AddButton"), {744, 84, 200, 32});
  ExpectGeometry(window, QStringLiteral("ConvertButton"), {744, 252, 200, 40});
  ExpectGeometry(window, QStringLiteral("LoadSettingsButton"), {744, 388, 200, 32});
  ExpectGeometry(window, QStringLiteral("ChapterLabel"), {16, 382, 720, 22});
  ExpectGeometry(window, QStringLiteral("LogTextArea"), {16, 596, 928, 82});
}

// A chapter field of fixed height: the apply button copies it and every control below shifts;
// the log then meets its floor of 80.
TEST(LayoutReadBack, ChapterFieldHeightShiftsTheControlsBelowIt) {
  // The output label moves to 408 + 30 + 8 = 446, and everything below moves 4 with it. The log
  // would then be 694 - 16 - 600 = 78 high, so its floor of 80 applies and it ends at 680.
  FakeWindow window(960, 694);
  window.FixHeight(QStringLiteral("ChapterField"), 30);
  ASSERT_EQ(main_window::LayoutControls(window), LayoutOutcome::kPlaced);
  ExpectGeometry(window, QStringLiteral("ChapterField"), {16, 408, 562, 30});
  ExpectGeometry(window, QStringLiteral("ChapterApplyButton"), {586, 408, 150, 30});
  ExpectGeometry(window, QStringLiteral("OutputLabel"), {16, 446, 720, 22});
  ExpectGeometry(window, QStringLiteral("OutputField"), {16, 472, 570, 28});
  ExpectGeometry(window, QStringLiteral("BrowseOutputButton"), {594, 472, 140, 28});
  ExpectGeometry(window, QStringLiteral("ProgressIndicator"), {16, 510, 720, 12});
  ExpectGeometry(window, QStringLiteral("StatusLabel"), {16, 528, 720, 36});
  ExpectGeometry(window, QStringLiteral("LogLabel"), {16, 574, 720, 22});
  ExpectGeometry(window, QStringLiteral("ClearLogButton"), {744, 568, 200, 28});
  ExpectGeometry(window, QStringLiteral("LogTextArea"), {16, 600, 928, 80});
}

// The browse button sits after the output field's width as reported, and its own width is
// clamped: 720 - 650 - 8 = 62 gives 80, 720 - 400 - 8 = 312 gives 140.
TEST(LayoutReadBack, OutputFieldWidthMovesAndClampsTheBrowseButton) {
  // The browse button's left edge is 16 + the reported width + 8: 16 + 650 + 8 = 674 and 16 + 400
  // + 8 = 424.
  FakeWindow wide(960, 694);
  wide.FixWidth(QStringLiteral("OutputField"), 650);
  ASSERT_EQ(main_window::LayoutControls(wide), LayoutOutcome::kPlaced);
  ExpectGeometry(wide, QStringLiteral("BrowseOutputButton"), {674, 468, 80, 28});

  FakeWindow narrow(960, 694);
  narrow.FixWidth(QStringLiteral("OutputField"), 400);
  ASSERT_EQ(main_window::LayoutControls(narrow), LayoutOutcome::kPlaced);
  ExpectGeometry(narrow, QStringLiteral("BrowseOutputButton"), {424, 468, 140, 28});
}

// ---- Order of the settings ----

TEST(LayoutOrder, MakesAll88SettingsInOrderOnEveryRun) {
  // Four settings for each control, in kNames order: 22 × 4 = 88.
  QStringList expected;
  for (const QString& name : kNames) {
    for (const char* property : {"Left", "Top", "Width", "Height"})
      expected << QString::fromUtf8(property) + u' ' + name;
  }
  FakeWindow window(960, 694);
  ASSERT_EQ(main_window::LayoutControls(window), LayoutOutcome::kPlaced);
  EXPECT_EQ(window.Settings(), expected);
  EXPECT_TRUE(window.EarlyReads().isEmpty()) << window.EarlyReads().join(u' ').toStdString();
  // The track list's Top is read back once for the whole button column.
  EXPECT_EQ(window.Reads().count(QStringLiteral("FilesList")), 3);

  // Nothing changes on a second run at the same size, and all 88 settings are made again.
  window.ClearLogs();
  // ClearLogs reset the per-control counts, so this run is checked on its own. An unchanged log
  // geometry shows that reading back its own earlier outputs does not move anything.
  ASSERT_EQ(main_window::LayoutControls(window), LayoutOutcome::kPlaced);
  EXPECT_EQ(window.Settings(), expected);
  EXPECT_EQ(window.At(QStringLiteral("LogTextArea")), (ControlGeometry{16, 596, 928, 82}));
}

TEST(LayoutOrder, ExportedOrderMatchesThePlacement) {
  // The size check is an ASSERT, so the loop never indexes past the end of kLayoutOrder.
  ASSERT_EQ(int(main_window::kLayoutOrder.size()), kNames.size());
  for (int i = 0; i < kNames.size(); ++i) EXPECT_EQ(main_window::kLayoutOrder[i].toString(), kNames[i]) << i;
}

// ---- Missing controls ----

struct MissingCase {
  const char* name;
  LayoutOutcome outcome;
  // Always four per control placed before the missing one, which is what the Height check in the
  // test relies on.
  int settings;  // settings made before the layout stops
};

void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.name;
}

class LayoutMissingControl : public ::testing::TestWithParam<MissingCase> {};

TEST_P(LayoutMissingControl, StopsAtTheMissingControl) {
  const MissingCase& c = GetParam();
  FakeWindow window(960, 694);
  // HasControl now answers false for this name, and the layout is expected to stop there.
  window.Remove(QString::fromUtf8(c.name));
  EXPECT_EQ(main_window::LayoutControls(window), c.outcome);
  EXPECT_EQ(window.Settings().size(), c.settings);
  // With no settings made there is no last entry, and back() on an empty list must not be called.
  if (c.settings > 0) {
    // The controls before the missing one are all placed.
    EXPECT_TRUE(window.Settings().back().startsWith(QStringLiteral("Height ")));
  }
}

// Four settings per earlier control in kNames: AddButton is the fourth control, so 3 × 4 = 12;
// StatusLabel is the 19th, so 18 × 4 = 72; LogTextArea is the last, so 21 × 4 = 84. A missing
// TitleLabel stops before any setting, but only a missing FilesList gives kNoTrackList.
INSTANTIATE_TEST_SUITE_P(Controls, LayoutMissingControl,
                         ::testing::Values(MissingCase{"FilesList", LayoutOutcome::kNoTrackList, 0},
                                           MissingCase{"TitleLabel", LayoutOutcome::kMissingControl, 0},
                                           MissingCase{"AddButton", LayoutOutcome::kMissingControl, 12},
                                           MissingCase{"StatusLabel", LayoutOutcome::kMissingControl, 72},
                                           MissingCase{"LogTextArea", LayoutOutcome::kMissingControl, 84}));

TEST(LayoutMissingControl, NoTrackListReadsNothing) {
  FakeWindow window(960, 694);
  window.Remove(QStringLiteral("FilesList"));
  EXPECT_EQ(main_window::LayoutControls(window), LayoutOutcome::kNoTrackList);
  // Not even ContentWidth or ContentHeight is asked for, so the track-list check comes before any
  // read.
  EXPECT_TRUE(window.Reads().isEmpty());
  // TitleLabel keeping -1 in all four fields shows that nothing was set.
  EXPECT_EQ(window.At(QStringLiteral("TitleLabel")), (ControlGeometry{-1, -1, -1, -1}));
}

// ---- The track list's fixed settings ----

TEST(FilesListSettings, ThreeHeadedColumnsAddingUpToTheWholeWidth) {
  // The count is asserted first because the headings are indexed 0 to 2 below.
  ASSERT_EQ(main_window::kFilesListColumnCount, 3);
  EXPECT_EQ(QString(main_window::kFilesListColumnHeadings[0]), QStringLiteral("File"));
  EXPECT_EQ(QString(main_window::kFilesListColumnHeadings[1]), QStringLiteral("Duration"));
  EXPECT_EQ(QString(main_window::kFilesListColumnHeadings[2]), QStringLiteral("Chapter Title"));

  // The widths the three columns get, and what is left of the list: nothing.
  const struct {
    int width;
    std::vector<int> columns;
  } cases[] = {{720, {324, 108, 288}}, {1000, {450, 150, 400}}, {100, {45, 15, 40}}};
  // In each case the split is 45:15:40, for example 720 gives 324, 108 and 288, and the three
  // widths add up exactly to the list width.
  for (const auto& c : cases) {
    const std::vector<int> columns = platform::ComputeColumnWidths(
        QString(main_window::kFilesListColumnWidths), main_window::kFilesListColumnCount, c.width);
    EXPECT_EQ(columns, c.columns) << c.width;
    EXPECT_EQ(std::accumulate(columns.begin(), columns.end(), 0), c.width);
  }
}

}  // namespace
