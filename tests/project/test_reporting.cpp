/*
 * Tests the two text helpers used for logging. LogTextToAppend splits a message at any line
 * ending, trims each line and drops blank ones. While converting, it prefixes each line with a
 * non-blank prefix unless the line already starts with it, ignoring case. It also puts a newline
 * first when the log already has text. SplitLines breaks text at "\r\n", "\r" or "\n".
 */
#include <gtest/gtest.h>

#include "project/reporting.h"

namespace {

struct LogCase {
  const char* name;
  const char* message;
  const char* prefix;
  // converting decides whether the prefix is used; logEmpty decides whether a leading newline is
  // added.
  bool converting;
  bool logEmpty;
  const char* appended;
};

class LogTextTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogTextTest, SplitsTrimsAndPrefixes) {
  const LogCase& c = GetParam();
  EXPECT_EQ(project::LogTextToAppend(QString::fromUtf8(c.message), QString::fromUtf8(c.prefix), c.converting,
                                     c.logEmpty),
            QString::fromUtf8(c.appended));
}

// For example, "  a\r\n\r\nb  \n" gives "a\nb", and it gets a leading "\n" when the log is not
// empty. "Intro frame=12" lacks the full "Intro - ", so it is prefixed again. A blank prefix
// counts as no prefix.
INSTANTIATE_TEST_SUITE_P(
    Table, LogTextTest,
    ::testing::Values(LogCase{"Empty", "", "", false, true, ""},
                      LogCase{"OnlyBlanksAndBreaks", " \r\n\t\n\r ", "", false, false, ""},
                      LogCase{"BlankLinesDropped", "  a\r\n\r\nb  \n", "", false, true, "a\nb"},
                      LogCase{"NotEmptyLogGetsLeadingBreak", "  a\r\n\r\nb  \n", "", false, false, "\na\nb"},
                      LogCase{"CrOnly", "one\rtwo\r\rthree", "", false, true, "one\ntwo\nthree"},
                      LogCase{"LfOnly", "one\ntwo", "", false, false, "\none\ntwo"},
                      LogCase{"InnerBlanksKept", "  a  b  ", "", false, true, "a  b"},
                      LogCase{"PrefixWhileConverting", "frame=12\n  size=1kB", "Intro - ", true, true,
                              "Intro - frame=12\nIntro - size=1kB"},
                      LogCase{"PrefixAlreadyThereAnyCase", "INTRO - frame=12", "Intro - ", true, false,
                              "\nINTRO - frame=12"},
                      LogCase{"PrefixNeedsTrailingDash", "Intro frame=12", "Intro - ", true, true,
                              "Intro - Intro frame=12"},
                      LogCase{"PrefixIgnoredWhenIdle", "frame=12", "Intro - ", false, true, "frame=12"},
                      LogCase{"EmptyPrefix", "frame=12", "", true, true, "frame=12"},
                      LogCase{"BlankPrefix", "frame=12", "   ", true, true, "frame=12"}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

struct SplitCase {
  const char* text;
  QStringList lines;
};

// "\r\n" ends a single line, while "\n\r\n" leaves an empty line between. A final line ending adds
// no empty line, and empty text gives an empty list.
TEST(SplitLines, EveryLineEndingEndsALine) {
  const SplitCase cases[] = {
      {"", {}},
      {"a", {QStringLiteral("a")}},
      {"a\r\nb\rc\nd", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
      {"a\r\n", {QStringLiteral("a")}},
      {"a\n\r\nb", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
      {"\n\nx", {QString(), QString(), QStringLiteral("x")}},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(project::SplitLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

}  // namespace
