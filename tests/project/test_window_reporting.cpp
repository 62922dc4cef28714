/*
 * Tests how the window reports progress. ReportStatus puts a message on the status line unchanged
 * and appends its trimmed, nonblank lines to the log. AddLogMessage writes to the log only, and
 * Clear Log empties the log only. While converting, a chapter prefix is added in front of each log
 * line. UpdateProgress sets the progress bar for the busy and idle states. ReportingTest adds log
 * checks on top of WindowFixture's W(), Log() and Status(), and parameterised tables feed the
 * append and progress suites.
 */
#include <gtest/gtest.h>

#include "project/window_tools.h"

namespace {

using project_window_test::Access;
using project_window_test::WindowFixture;

class ReportingTest : public WindowFixture {
 protected:
  platform::TextArea* LogArea() { return W().LogTextArea(); }

  // The caret stands after the last character of the log with nothing selected.
  void ExpectCaretAtEnd() {
    // The caret offset is compared with the log length: a log of "a\nb" has size 3, so the caret
    // must be at 3.
    EXPECT_EQ(LogArea()->SelectionStart(), Log().size());
    EXPECT_EQ(LogArea()->SelectionLength(), 0);
  }
};

TEST_F(ReportingTest, StatusKeepsTheMessageWhileTheLogGetsItsTrimmedLines) {
  const QString message = QStringLiteral("  Step one\r\n\r\n\tStep two  \n");
  // The blank line between the two steps is dropped, and the leading spaces, the tab and the
  // trailing spaces are removed from each line, while the status keeps every character.
  Access::ReportStatus(W(), message);
  EXPECT_EQ(Status(), message);
  EXPECT_EQ(Log(), QStringLiteral("Step one\nStep two"));
  ExpectCaretAtEnd();

  Access::AddLogMessage(W(), QStringLiteral("detail"));
  EXPECT_EQ(Status(), message) << "the log alone";
  EXPECT_EQ(Log(), QStringLiteral("Step one\nStep two\ndetail"));

  // An empty status clears the status line but appends no line and no separator to the log.
  Access::ReportStatus(W(), QString());
  EXPECT_EQ(Status(), QString());
  EXPECT_EQ(Log(), QStringLiteral("Step one\nStep two\ndetail"));
}

// One row of the append table: the messages are passed to AddLogMessage in order, and the whole
// log must equal log afterwards.
struct LogCase {
  const char* name;
  std::vector<const char*> messages;
  const char* log;
};

class LogAppendTest : public ReportingTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogAppendTest, AppendsNonBlankLinesWithOneLineEndingBetween) {
  for (const char* m : GetParam().messages) Access::AddLogMessage(W(), QString::fromUtf8(m));
  EXPECT_EQ(Log(), QString::fromUtf8(GetParam().log));
  ExpectCaretAtEnd();
}

// A lone carriage return also splits lines ("one\rtwo" gives two lines). Empty or whitespace-only
// messages add neither a line nor a separator.
INSTANTIATE_TEST_SUITE_P(
    Table, LogAppendTest,
    ::testing::Values(LogCase{"MixedLineEndings", {"  a\r\n\r\nb  \n"}, "a\nb"},
                      LogCase{"CrOnly", {"one\rtwo", "three\r"}, "one\ntwo\nthree"},
                      LogCase{"LfOnly", {"one\ntwo\n", "\nthree"}, "one\ntwo\nthree"},
                      LogCase{
                          "BlankMessagesAddNothing", {"first", "", " \r\n\t ", "second"}, "first\nsecond"},
                      LogCase{"InnerBlanksKept", {"x  =  1"}, "x  =  1"},
                      LogCase{"NonAscii", {"Grüße 🎧\n日本語"}, "Grüße 🎧\n日本語"}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

// The selection from 2 with length 3 covers "pha" of "alpha beta". It survives a blank message,
// and only a real append moves the caret to the end.
TEST_F(ReportingTest, ABlankMessageLeavesTheSelectionAlone) {
  Access::AddLogMessage(W(), QStringLiteral("alpha beta"));
  LogArea()->SetSelectionStart(2);
  LogArea()->SetSelectionLength(3);
  Access::AddLogMessage(W(), QStringLiteral(" \r\n \n"));
  EXPECT_EQ(LogArea()->SelectionStart(), 2);
  EXPECT_EQ(LogArea()->SelectionLength(), 3);

  Access::AddLogMessage(W(), QStringLiteral("gamma"));
  EXPECT_EQ(Log(), QStringLiteral("alpha beta\ngamma"));
  ExpectCaretAtEnd();
}

TEST_F(ReportingTest, ClearLogEmptiesOnlyTheLog) {
  Access::ReportStatus(W(), QStringLiteral("Working"));
  Access::AddLogMessage(W(), QStringLiteral("more"));
  Press(W().ClearLogButton());
  EXPECT_EQ(Log(), QString());
  EXPECT_EQ(Status(), QStringLiteral("Working"));
  Access::AddLogMessage(W(), QStringLiteral("fresh\nstart"));
  // After clearing, the next message starts the log without a line ending in front of it.
  EXPECT_EQ(Log(), QStringLiteral("fresh\nstart")) << "no line ending in front of the first line";
  ExpectCaretAtEnd();
}

// The prefix is ignored while not converting, so "idle line" is bare. A line that already begins
// with the prefix, ignoring case, is not prefixed again ("INTRO - size=1kB"). A whitespace-only
// prefix adds nothing, and each new prefix applies from the next message on.
TEST_F(ReportingTest, ChapterPrefixOnlyInTheLogAndOnlyWhileConverting) {
  Access::ChapterLogPrefix(W()) = QStringLiteral("Intro - ");
  Access::AddLogMessage(W(), QStringLiteral("idle line"));
  Access::IsConverting(W()) = true;
  Access::ReportStatus(W(), QStringLiteral("frame=12\r\nINTRO - size=1kB"));
  EXPECT_EQ(Status(), QStringLiteral("frame=12\r\nINTRO - size=1kB"));
  Access::ChapterLogPrefix(W()) = QStringLiteral("   ");
  Access::AddLogMessage(W(), QStringLiteral("blank prefix"));
  Access::ChapterLogPrefix(W()) = QStringLiteral("Chapter 2 - ");
  Access::AddLogMessage(W(), QStringLiteral("time=00:00:01.00"));
  EXPECT_EQ(Log(), QStringLiteral("idle line\nIntro - frame=12\nINTRO - size=1kB\nblank prefix\n"
                                  "Chapter 2 - time=00:00:01.00"));
}

// The expected bar state after UpdateProgress(busy). The maximum is always expected to be 100, so
// it has no field here.
struct ProgressCase {
  const char* name;
  bool busy;
  bool visible;
  bool indeterminate;
  double value;
};

class ProgressTest : public ReportingTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, ReplacesACountedState) {
  platform::ProgressBar* bar = W().ProgressIndicator();
  // A counted state as a conversion leaves it.
  bar->SetVisible(true);
  bar->SetIndeterminate(false);
  bar->SetMaximumValue(7);
  bar->SetValue(3);
  // The second call proves that repeating the update leaves the same state.
  for (int i = 0; i < 2; ++i) {
    Access::UpdateProgress(W(), GetParam().busy);
    EXPECT_EQ(bar->Visible(), GetParam().visible);
    EXPECT_EQ(bar->Indeterminate(), GetParam().indeterminate);
    EXPECT_EQ(bar->MaximumValue(), 100);
    EXPECT_EQ(bar->Value(), GetParam().value);
  }
}

// Busy shows an indeterminate bar at 50 of 100, and idle hides a determinate bar at 0.
INSTANTIATE_TEST_SUITE_P(Table, ProgressTest,
                         ::testing::Values(ProgressCase{"Busy", true, true, true, 50.0},
                                           ProgressCase{"Idle", false, false, false, 0.0}),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) {
                           // The case name becomes the test suffix, as in
                           // Table/ProgressTest.ReplacesACountedState/Busy.
                           return std::string(info.param.name);
                         });

}  // namespace
