/*
 * Table tests for platform::SplitCommandLine and a round trip through platform::QuoteArgument. The
 * cases fix the rules: runs of spaces or tabs separate arguments, "" gives an empty argument, a
 * doubled quote inside quotes gives one quote, a backslash stays literal even before a closing
 * quote, quoted and unquoted pieces join into one argument, and a missing closing quote runs to
 * the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/command_line.h"

namespace {

struct SplitCase {
  const char* line;
  std::vector<const char*> expected;
};

QStringList ToList(const std::vector<const char*>& items) {
  QStringList list;
  for (const char* item : items) list << QString::fromUtf8(item);
  return list;
}

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, SplitsAsQuotingWouldInvert) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(platform::SplitCommandLine(QString::fromUtf8(c.line)), ToList(c.expected)) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommandLineTest,
    ::testing::Values(
        SplitCase{"", {}}, SplitCase{"   ", {}}, SplitCase{"a b  c", {"a", "b", "c"}},
        SplitCase{"\"\"", {""}}, SplitCase{"a \"\" b", {"a", "", "b"}},
        SplitCase{"\"a b\"", {"a b"}}, SplitCase{"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        SplitCase{"\"\"\"\"", {"\""}}, SplitCase{"C:\\dir\\x.exe -i", {"C:\\dir\\x.exe", "-i"}},
        SplitCase{"\"C:\\a b\\\"", {"C:\\a b\\"}}, SplitCase{"pre\"mid dle\"post", {"premid dlepost"}},
        SplitCase{"-y -i \"/tmp/x y.mp3\" -vn", {"-y", "-i", "/tmp/x y.mp3", "-vn"}},
        SplitCase{"\"unterminated arg", {"unterminated arg"}}, SplitCase{"tab\tsep", {"tab", "sep"}}));

TEST(QuoteArgument, RoundTripsThroughSplit) {
  const QStringList hostile = {
      QStringLiteral("plain"),        QStringLiteral("with space"), QStringLiteral("q\"uo\"te"),
      QStringLiteral("$(touch x)"),   QStringLiteral("`id`"),       QStringLiteral("a;b|c"),
      QStringLiteral("line\nbreak"),  QStringLiteral("Ünïcødé ✓"),  QStringLiteral("-leading"),
      QString(),                      QStringLiteral("back\\slash\\"), QStringLiteral("\"\"")};
  QString line = QStringLiteral("prog");
  // Each argument is quoted and appended after a space; splitting the whole line must give back
  // "prog" and every original, including the empty string and one that ends in a backslash.
  for (const QString& h : hostile) line += u' ' + platform::QuoteArgument(h);
  EXPECT_EQ(platform::SplitCommandLine(line), QStringList{QStringLiteral("prog")} + hostile);
}

}  // namespace
