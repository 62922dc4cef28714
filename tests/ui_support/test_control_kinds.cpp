/*
 * Tests drive each platform control wrapper through its public setters, or through the Qt widget
 * it wraps, and check two things: the state the wrapper stores and what the Qt widget shows. The
 * areas covered are column-width splitting, font resolution, list box rows and selection, text
 * area caret and selection, progress bar, buttons, text field, mouse-down reports, and visibility
 * before a control has a window. Signal emissions are counted with SignalRecorder, so several
 * tests assert exact emission counts after each step. Each test builds its own controls and shares
 * no state with the others. Some tests call QApplication::processEvents or QApplication::font, so
 * a running QApplication is required.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <stdexcept>

#include "platform/controls/bevel_button.h"
#include "platform/controls/column_widths.h"
#include "platform/controls/font_choice.h"
#include "platform/controls/image_viewer.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/push_button.h"
#include "platform/controls/text_area.h"
#include "platform/controls/text_field.h"
#include "platform/controls/window.h"
#include "support/signal_recorder.h"

namespace {

// One row of the column-width table: the width spec string, the number of columns, the pixels
// available, and the exact per-column widths expected back.
struct WidthCase {
  const char* widths;
  int columns;
  int available;
  std::vector<int> expected;
};

class ColumnWidthsTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ColumnWidthsTest, SplitsTheAvailableWidth) {
  const WidthCase& c = GetParam();
  // The whole vector is compared, so a wrong column count fails as surely as a wrong width; the
  // failure message names the spec and the width.
  EXPECT_EQ(platform::ComputeColumnWidths(QString::fromLatin1(c.widths), c.columns, c.available), c.expected)
      << c.widths << " over " << c.available;
}

// Worked cases: "45%,15%,40%" over 701 gives 315, 105 and 280, each below its exact share (315.45,
// 105.15, 280.4), with the spare pixel left unassigned. An empty spec splits evenly (300/3).
// "100,*,2*" gives 100 fixed and splits the remaining 300 as 1:2. Unlisted or unreadable entries
// take what is left (50% of 300 leaves 150; 30% of 100 leaves 70). Entries beyond the column count
// are ignored. A zero width yields zeros, 250% is capped at the width, and fixed widths that
// overflow are kept. Spaces are tolerated. Zero columns yields an empty vector.
INSTANTIATE_TEST_SUITE_P(
    Table, ColumnWidthsTest,
    ::testing::Values(WidthCase{"45%,15%,40%", 3, 1000, {450, 150, 400}},
                      WidthCase{"45%,15%,40%", 3, 701, {315, 105, 280}},
                      WidthCase{"", 3, 300, {100, 100, 100}}, WidthCase{"", 1, 720, {720}},
                      WidthCase{"100,*,2*", 3, 400, {100, 100, 200}}, WidthCase{"50%", 2, 300, {150, 150}},
                      WidthCase{"30%,junk", 2, 100, {30, 70}}, WidthCase{"10%,20%,30%,40%", 2, 100, {10, 20}},
                      WidthCase{"45%,15%,40%", 3, 0, {0, 0, 0}}, WidthCase{"250%", 1, 100, {100}},
                      WidthCase{"80,80", 2, 100, {80, 80}}, WidthCase{" 25 % , 75% ", 2, 200, {50, 150}},
                      WidthCase{"45%", 0, 100, {}}));

TEST(FontChoice, SystemIsTheApplicationFontAndMissingMonospaceFacesFallBack) {
  const QFont app = QApplication::font();
  // Default settings resolve to the application font, compared by family list and point size.
  const QFont system = platform::ResolveFont({});
  EXPECT_EQ(system.families(), app.families());
  EXPECT_DOUBLE_EQ(system.pointSizeF(), app.pointSizeF());

  for (const char* name : {"Menlo", "Consolas"}) {
    // Only a face that is absent from the font database exercises the fallback, so installed faces
    // are skipped.
    if (QFontDatabase::families().contains(QString::fromLatin1(name))) continue;
    platform::FontSettings settings;
    settings.name = QString::fromLatin1(name);
    settings.size = 11;
    settings.bold = true;
    const QFont font = platform::ResolveFont(settings);
    // QFontInfo reports the font actually matched, so this checks that the substitute is fixed
    // pitch, not just what was requested; size and bold must survive the fallback.
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << name;
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 11.0);
    EXPECT_TRUE(font.bold());
  }

  // Font sizes are points unless pixels are asked for.
  platform::FontSettings sized;
  sized.size = 20;
  // Units 0 and 2 both yield a 20-point font, while unit 1 below yields a 20-pixel font.
  for (int unit : {0, 2}) {
    sized.unit = unit;
    EXPECT_DOUBLE_EQ(platform::ResolveFont(sized).pointSizeF(), 20.0) << unit;
  }
  sized.unit = 1;
  EXPECT_EQ(platform::ResolveFont(sized).pixelSize(), 20);
}

TEST(ListBox, KeepsRowsCellsTagsAndOneSelectedRow) {
  platform::ListBox list;
  test_support::SignalRecorder changed(&list, &platform::ListBox::SelectionChanged);
  // With no columns set, HeaderAt(0) still returns an empty string rather than throwing, unlike
  // HeaderAt(3) on a three-column list further down.
  EXPECT_EQ(list.HeaderAt(0), QString());
  list.SetColumnCount(3);
  EXPECT_EQ(list.HeaderAt(2), QString());
  list.SetHeaderAt(0, QStringLiteral("File"));
  list.SetHeaderAt(1, QStringLiteral("Duration"));
  list.SetHeaderAt(2, QStringLiteral("Chapter Title"));
  EXPECT_EQ(list.HeaderAt(2), QStringLiteral("Chapter Title"));
  // On an empty list both last-row indexes are -1.
  EXPECT_EQ(list.LastAddedRowIndex(), -1);
  EXPECT_EQ(list.LastRowIndex(), -1);

  for (const char* name : {"a.mp3", "b.wav", "c.aac"}) list.AddRow(QString::fromLatin1(name));
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.LastAddedRowIndex(), 2);
  EXPECT_EQ(list.LastRowIndex(), 2);
  // AddRow fills only column 0; cells never set read back as empty strings, as row 0, column 2
  // shows.
  list.SetCellTextAt(1, 1, QStringLiteral("01:05"));
  list.SetCellTextAt(1, 2, QStringLiteral("Intro"));
  EXPECT_EQ(list.CellTextAt(1, 0), QStringLiteral("b.wav"));
  EXPECT_EQ(list.CellTextAt(1, 2), QStringLiteral("Intro"));
  EXPECT_EQ(list.CellTextAt(0, 2), QString());
  // Tags are QVariants; an untagged row returns an invalid QVariant.
  list.SetRowTagAt(2, QVariant(42));
  EXPECT_EQ(list.RowTagAt(2), QVariant(42));
  EXPECT_FALSE(list.RowTagAt(0).isValid());
  // A row past the end, a column past the end, a negative row and a header past the column count
  // all throw std::out_of_range, and none of the calls so far has emitted SelectionChanged.
  EXPECT_THROW(list.CellTextAt(3, 0), std::out_of_range);
  EXPECT_THROW(list.SetCellTextAt(0, 3, QString()), std::out_of_range);
  EXPECT_THROW(list.CellTextAt(-1, 0), std::out_of_range);
  EXPECT_THROW(list.HeaderAt(3), std::out_of_range);
  EXPECT_EQ(changed.count(), 0);

  // Selecting a row emits once; reselecting the same row emits nothing; moving to row 2 emits
  // again and leaves exactly one selected item in the Qt tree.
  list.SetSelectedRowIndex(1);
  EXPECT_EQ(list.SelectedRowIndex(), 1);
  EXPECT_EQ(changed.count(), 1);
  list.SetSelectedRowIndex(1);
  EXPECT_EQ(changed.count(), 1);
  list.SetSelectedRowIndex(2);
  EXPECT_EQ(list.SelectedRowIndex(), 2);
  EXPECT_EQ(list.Tree()->selectedItems().size(), 1);
  EXPECT_EQ(changed.count(), 2);
  // An index past the last row clears the selection to -1 and still counts as a change (count 3).
  list.SetSelectedRowIndex(7);
  EXPECT_EQ(list.SelectedRowIndex(), -1);
  EXPECT_EQ(changed.count(), 3);

  // Selecting row 0 emits the fourth change; RemoveAllRows clears that selection and emits the
  // fifth; a second RemoveAllRows on an empty list emits nothing.
  list.SetSelectedRowIndex(0);
  list.RemoveAllRows();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.SelectedRowIndex(), -1);
  EXPECT_EQ(list.LastAddedRowIndex(), -1);
  EXPECT_EQ(changed.count(), 5);
  list.RemoveAllRows();
  EXPECT_EQ(changed.count(), 5);
}

// Percentage widths are computed from the tree's viewport width, not from the control's bounds,
// and are recomputed when the control is resized. processEvents lets the layout settle before the
// viewport is measured.
TEST(ListBox, PercentageColumnWidthsFollowTheListsWidth) {
  platform::Window window;
  auto* list = window.AddControl<platform::ListBox>(QStringLiteral("FilesList"));
  window.Construct();
  list->SetBounds(0, 0, 420, 200);
  list->SetColumnCount(3);
  list->SetColumnWidths(QStringLiteral("45%,15%,40%"));
  QApplication::processEvents();
  const auto check = [&] {
    const int viewport = list->Tree()->viewport()->width();
    ASSERT_GT(viewport, 0);
    // Each column must equal what ComputeColumnWidths gives for the current viewport, and column 0
    // must be within a pixel of 45% of it.
    const std::vector<int> expected = platform::ComputeColumnWidths(list->ColumnWidths(), 3, viewport);
    for (int column = 0; column < 3; ++column) EXPECT_EQ(list->Tree()->columnWidth(column), expected[column]);
    EXPECT_NEAR(list->Tree()->columnWidth(0), viewport * 0.45, 1.0);
  };
  check();
  list->SetWidth(900);
  QApplication::processEvents();
  check();
  // Column 0 passes 350 only if the viewport grew past about 778 pixels, which the 420-wide bounds
  // could not give, so this proves the recomputation ran.
  EXPECT_GT(list->Tree()->columnWidth(0), 350);
}

TEST(TextArea, AppendsWithTheCaretAtTheEndAndNothingSelected) {
  platform::TextArea area;
  test_support::SignalRecorder changed(&area, &platform::TextArea::TextChanged);
  // Read-only blocks the user, not code: SetText still changes the text and emits exactly once.
  area.SetReadOnly(true);
  area.SetText(QStringLiteral("first line"));
  EXPECT_EQ(changed.count(), 1);
  area.AppendText(QStringLiteral("\nsecond line"));
  EXPECT_EQ(area.Text(), QStringLiteral("first line\nsecond line"));
  // After AppendText the caret sits at the end with nothing selected; the emission count is
  // checked only as at least two.
  EXPECT_EQ(area.SelectionStart(), area.Text().size());
  EXPECT_EQ(area.SelectionLength(), 0);
  EXPECT_GE(changed.count(), 2);

  // Start 6 with length 4 selects "line" in "first line\nsecond line", and the Qt cursor agrees.
  area.SetSelectionStart(6);
  area.SetSelectionLength(4);
  EXPECT_EQ(area.Editor()->textCursor().selectedText(), QStringLiteral("line"));
  EXPECT_EQ(area.SelectionStart(), 6);
  EXPECT_EQ(area.SelectionLength(), 4);

  // A start past the end is clamped to the text length; a length that would then run past the end
  // reads back as 0.
  area.SetSelectionStart(area.Text().size() + 50);
  EXPECT_EQ(area.SelectionStart(), area.Text().size());
  area.SetSelectionLength(10);
  EXPECT_EQ(area.SelectionLength(), 0);

  area.SetSelectionStart(0);
  area.SetSelectionLength(5);
  // MoveCaretToEnd drops the existing five-character selection.
  area.MoveCaretToEnd();
  EXPECT_EQ(area.SelectionStart(), area.Text().size());
  EXPECT_EQ(area.SelectionLength(), 0);
  area.SetText(QString());
  EXPECT_EQ(area.Text(), QString());
}

TEST(ProgressBar, KeepsIndeterminateMaximumAndValueApart) {
  platform::ProgressBar bar;
  // While indeterminate, the Qt bar's maximum is 0, but the maximum and value set meanwhile are
  // kept and applied once indeterminate is switched off.
  bar.SetIndeterminate(true);
  bar.SetMaximumValue(100);
  bar.SetValue(50.0);
  EXPECT_TRUE(bar.Indeterminate());
  EXPECT_EQ(bar.Bar()->maximum(), 0);
  EXPECT_DOUBLE_EQ(bar.Value(), 50.0);

  bar.SetIndeterminate(false);
  EXPECT_EQ(bar.Bar()->maximum(), 100);
  EXPECT_EQ(bar.Bar()->value(), 50);

  bar.SetMaximumValue(4);
  // 2.6 shows as 3, so the value is rounded to nearest rather than truncated.
  bar.SetValue(2.6);
  EXPECT_EQ(bar.Bar()->maximum(), 4);
  EXPECT_EQ(bar.Bar()->value(), 3);
  bar.SetValue(9.0);  // beyond the maximum: a full bar, the value kept as given
  EXPECT_EQ(bar.Bar()->value(), 4);
  EXPECT_DOUBLE_EQ(bar.Value(), 9.0);
}

TEST(Buttons, PressesReachTheirSignalAndCaptionsShowAsStored) {
  platform::PushButton button;
  button.SetCaption(QStringLiteral("Save & Load..."));
  EXPECT_EQ(button.Caption(), QStringLiteral("Save & Load..."));
  // The stored caption keeps one '&' while the Qt text doubles it, so Qt shows the ampersand
  // rather than treating it as a mnemonic marker.
  EXPECT_EQ(button.Button()->text(), QStringLiteral("Save && Load..."));
  test_support::SignalRecorder pressed(&button, &platform::PushButton::Pressed);
  button.Button()->click();
  EXPECT_EQ(pressed.count(), 1);

  // A handler that throws must not unwind through Qt.
  QObject::connect(&button, &platform::PushButton::Pressed, &button,
                   [] { throw std::runtime_error("handler failed"); });
  // The recorder still sees this second click, and the test only reaches the next line if the
  // handler's exception did not escape click().
  button.Button()->click();
  EXPECT_EQ(pressed.count(), 2);

  platform::BevelButton bevel;
  test_support::SignalRecorder bevelPressed(&bevel, &platform::BevelButton::Pressed);
  bevel.Button()->click();
  EXPECT_EQ(bevelPressed.count(), 1);
  // In the default style a click emits Pressed but leaves Value false; after SetButtonStyle(1) a
  // click turns Value on.
  EXPECT_FALSE(bevel.Value());
  bevel.SetButtonStyle(1);
  bevel.Button()->click();
  EXPECT_TRUE(bevel.Value());
}

TEST(TextField, RaisesTextChangedForTypingAndForCode) {
  platform::TextField field;
  test_support::SignalRecorder changed(&field, &platform::TextField::TextChanged);
  // TextChanged fires both for SetText and for edits made directly on the QLineEdit.
  field.SetText(QStringLiteral("Intro"));
  EXPECT_EQ(changed.count(), 1);
  field.LineEdit()->insert(QStringLiteral("!"));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(field.Text(), QStringLiteral("Intro!"));
  field.SetHint(QStringLiteral("My Audiobook"));
  EXPECT_EQ(field.LineEdit()->placeholderText(), QStringLiteral("My Audiobook"));
  // A limit of 3 truncates text set by code to its first three characters; a limit of 0 removes
  // the limit.
  field.SetMaximumCharactersAllowed(3);
  field.SetText(QStringLiteral("abcdef"));
  EXPECT_EQ(field.Text(), QStringLiteral("abc"));
  field.SetMaximumCharactersAllowed(0);
  field.SetText(QStringLiteral("abcdef"));
  EXPECT_EQ(field.Text(), QStringLiteral("abcdef"));
}

// Sends a left-button press and then a release at a local point, with the global position mapped
// from it. sendEvent delivers both synchronously, so callers can check signal counts immediately
// afterwards.
void PressAt(QWidget* widget, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Label and ImageViewer must each emit MouseDown exactly once for a press-and-release pair,
// carrying the local x and y.
TEST(MouseDown, LabelAndImageViewerReportThePressOnceWithItsPosition) {
  platform::Label label;
  label.SetBounds(0, 0, 200, 20);
  test_support::SignalRecorder labelDown(&label, &platform::Label::MouseDown);
  PressAt(label.Widget(), QPoint(12, 7));
  ASSERT_EQ(labelDown.count(), 1);
  EXPECT_EQ(labelDown.calls[0], std::make_tuple(12, 7));

  platform::ImageViewer viewer;
  viewer.SetBounds(0, 0, 190, 105);
  QImage picture(20, 10, QImage::Format_ARGB32);
  picture.fill(Qt::green);
  // Setting an image puts a pixmap on the viewer's label widget and keeps the image at its own 20
  // by 10 size; a null QImage clears the pixmap.
  viewer.SetImage(picture);
  EXPECT_FALSE(viewer.LabelWidget()->pixmap().isNull());
  EXPECT_EQ(viewer.Image().size(), QSize(20, 10));
  test_support::SignalRecorder viewerDown(&viewer, &platform::ImageViewer::MouseDown);
  PressAt(viewer.Widget(), QPoint(100, 50));
  ASSERT_EQ(viewerDown.count(), 1);
  EXPECT_EQ(viewerDown.calls[0], std::make_tuple(100, 50));
  viewer.SetImage(QImage());
  EXPECT_TRUE(viewer.LabelWidget()->pixmap().isNull());
}

TEST(Controls, StayHiddenUntilTheyHaveAWindow) {
  platform::Window window;
  auto control = std::make_unique<platform::PushButton>();
  // Before it belongs to a window, a control stays hidden and unparented even after
  // SetVisible(true); it shows only once added and the window is constructed.
  control->SetVisible(true);
  EXPECT_FALSE(control->Widget()->isVisible());
  EXPECT_EQ(control->Widget()->parentWidget(), nullptr);
  auto* added = window.AddControl(QStringLiteral("B"), std::move(control));
  window.Construct();
  EXPECT_TRUE(added->Widget()->isVisible());
  // Hiding through the wrapper hides the Qt widget and is reported by Visible().
  added->SetVisible(false);
  EXPECT_FALSE(added->Widget()->isVisible());
  EXPECT_FALSE(added->Visible());
}

}  // namespace
