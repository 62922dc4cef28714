/*
 * Checks that a label with a line limit keeps its 13-point bold design font for every text, shows
 * at most two lines, and carries the whole text in its tooltip when the shown lines lose part of
 * it. MakeStatusLike sets a label up like the status line. The parameterised test compares
 * ShownLines for fixed texts. The next two tests check the drawn ink and the refit on resize or
 * when the limit is lifted. The fixture test drives the real main window through ReportStatus.
 * WinMainAccess, specialised for a tag used only here, is how the tests reach
 * winMain::ReportStatus.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <vector>

#include "main_window/win_main.h"
#include "platform/controls/label.h"
#include "support/main_window_fixture.h"
#include "support/qt_print.h"

// A label with a line limit keeps its design font for every text and elides what does not fit
// into its lines; the status line of the main window is one.

struct LineLimitTag;

// The tag type is only declared and never defined, because it is needed only as a template
// argument that selects this file's own specialisation.
template <>
struct WinMainAccess<LineLimitTag> {
  // Forwards straight to winMain::ReportStatus, so the fixture test sets the status text by the
  // same call the window uses.
  static void ReportStatus(winMain& w, const QString& message) { w.ReportStatus(message); }
};

namespace {

using namespace Qt::StringLiterals;

// Too long to fit in two 360-pixel lines at 13 points bold, so it takes the elided path; at a
// width of 4000 the resize test expects it to fit on one line.
const QString kLongText =
    u"Unable to save settings: the folder /home/reader/Audiobooks/The Collected Stories of the "
    "Northern Lakes, Volume Three is on a file system that is mounted read-only, so nothing "
    "can be written there until it is mounted again with write access"_s;

struct LineCase {
  const char* name;
  QString text;
  QStringList shown;  // empty: elided, checked apart
  // When false, the expected tooltip is the empty string rather than the text.
  bool tooltip;
};

class LineLimit : public ::testing::TestWithParam<LineCase> {};

// A 360 by 36 box with a limit of 2 is the geometry that every later width check (360) and line
// count (2) in this file is measured against.
void MakeStatusLike(platform::Label& label) {
  label.SetBold(true);
  label.SetFontSize(13);
  label.SetMultiLine(true);
  label.SetBounds(0, 0, 360, 36);
  label.SetLineLimit(2);
}

TEST_P(LineLimit, KeepsTheDesignFontAndAtMostTwoLines) {
  const LineCase& c = GetParam();
  platform::Label label;
  MakeStatusLike(label);
  // Read before any text is set, so the assertion proves that setup alone gives 13 points.
  const QFont design = label.Widget()->font();
  ASSERT_DOUBLE_EQ(design.pointSizeF(), 13.0);

  label.SetText(c.text);
  EXPECT_EQ(label.Text(), c.text) << "the label keeps the whole text";
  EXPECT_DOUBLE_EQ(label.Widget()->font().pointSizeF(), 13.0);
  // In the three-line case every word is still shown, yet a tooltip is expected because the third
  // line's break is lost when it joins the second.
  EXPECT_EQ(label.Tooltip(), c.tooltip ? c.text : QString());
  // A non-empty expected list is compared exactly; only the long-text case leaves it empty and is
  // checked by shape below.
  if (!c.shown.isEmpty()) {
    EXPECT_EQ(label.ShownLines(), c.shown);
    return;
  }
  const QStringList lines = label.ShownLines();
  ASSERT_EQ(lines.size(), 2);
  // The first line must be a prefix of the text, the second must end in the ellipsis character
  // U+2026, and each line must fit 360 pixels measured in the label's own font.
  EXPECT_TRUE(c.text.startsWith(lines[0])) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
  const QFontMetrics metrics(label.Widget()->font());
  for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), 360) << line.toStdString();
}

// The last argument names each instance after LineCase::name, so a failure reads as
// Texts/LineLimit.LongTextElided. In the three-line case both "\n" and "\r\n" split lines, and
// "three" is joined to "two" with a space.
INSTANTIATE_TEST_SUITE_P(Texts, LineLimit,
                         ::testing::Values(LineCase{"OneLine", u"FFmpeg ready"_s, {u"FFmpeg ready"_s}, false},
                                           LineCase{"TwoLines",
                                                    u"Settings saved to:\n/tmp/book.tavrel"_s,
                                                    {u"Settings saved to:"_s, u"/tmp/book.tavrel"_s},
                                                    false},
                                           LineCase{"ThreeShortLinesJoinOnTheSecond",
                                                    u"one\ntwo\r\nthree"_s,
                                                    {u"one"_s, u"two three"_s},
                                                    true},
                                           LineCase{"LongTextElided", kLongText, {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineLimitLabel, DrawsBothLinesInsideItsHeight) {
  platform::Label label;
  MakeStatusLike(label);
  label.SetText(kLongText);
  // grab renders the widget into a pixmap; devicePixelRatio is kept so that the row thresholds
  // below scale on high-density screens.
  const QImage image = label.Widget()->grab().toImage();
  const qreal scale = image.devicePixelRatio();
  // Rows with ink in the upper and in the lower half: the second line is drawn whole enough to
  // read, not cut off below the label.
  int upper = 0;
  int lower = 0;
  for (int y = 0; y < image.height(); ++y) {
    bool inked = false;
    // A row counts as inked as soon as one pixel has a gray value under 100; the loop condition
    // stops the scan at that pixel.
    for (int x = 0; x < image.width() && !inked; ++x) inked = qGray(image.pixel(x, y)) < 100;
    // Rows are split at half the image height, so each half stands for one of the two text lines.
    if (inked) ++(y < image.height() / 2 ? upper : lower);
  }
  // At a scale of 1 each half needs at least 9 inked rows; at a scale of 2 it needs 18.
  EXPECT_GE(upper, qRound(9 * scale));
  EXPECT_GE(lower, qRound(9 * scale));
}

TEST(LineLimitLabel, ResizingRefitsAndLiftingTheLimitRestoresTheFitRule) {
  platform::Label label;
  MakeStatusLike(label);
  label.SetText(kLongText);
  ASSERT_EQ(label.ShownLines().size(), 2);
  // At 4000 pixels the whole text fits on one line, so nothing is elided and no tooltip is set.
  label.SetBounds(0, 0, 4000, 36);
  EXPECT_EQ(label.ShownLines(), QStringList{kLongText});
  EXPECT_TRUE(label.Tooltip().isEmpty());

  label.SetBounds(0, 0, 360, 36);
  // A limit of 0 lifts the line rule, and the label falls back to shrinking its font to fit the
  // 360-pixel box.
  label.SetLineLimit(0);
  EXPECT_LT(label.Widget()->font().pointSizeF(), 13.0) << "without a limit the text shrinks to fit";
  EXPECT_TRUE(label.Tooltip().isEmpty());
}

class StatusLineTest : public test_support::MainWindowFixture {};

TEST_F(StatusLineTest, EveryStatusKeepsTheDesignSize) {
  platform::Label* status = window->StatusLabel();
  for (const QString& message : {u"Checking FFmpeg..."_s, kLongText + u' ' + kLongText, u"FFmpeg ready"_s}) {
    WinMainAccess<LineLimitTag>::ReportStatus(W(), message);
    EXPECT_EQ(status->Text(), message);
    EXPECT_DOUBLE_EQ(status->Widget()->font().pointSizeF(), 13.0) << message.toStdString();
    EXPECT_TRUE(status->Widget()->font().bold());
    EXPECT_LE(status->ShownLines().size(), 2);
  }
  WinMainAccess<LineLimitTag>::ReportStatus(W(), kLongText + u' ' + kLongText);
  EXPECT_EQ(status->Tooltip(), kLongText + u' ' + kLongText);
  EXPECT_EQ(status->ShownLines().size(), 2);
}

}  // namespace
