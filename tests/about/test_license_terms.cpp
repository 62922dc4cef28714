/*
 * Checks the text of about::LicenseTermsText line by line, using the platform's line ending as the
 * separator. The checks cover the line count, the blank lines, the exact headings and contacts,
 * the bullet shape, the spacing after each emoji and how the program name is inserted. Every test
 * except the program-name one builds the text for the same program name.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "about/license_terms.h"
#include "platform/core/file_item.h"

namespace {

// Splitting on the platform's own line ending keeps each line free of stray carriage returns or
// newlines, which HasTwentyTwoLines... checks.
const QString& kEol = platform::kLineEnding;

QStringList TermsLines(const QString& programName) {
  return about::LicenseTermsText(programName).split(kEol);
}

bool IsEmojiCodePoint(char32_t c) {
  // Counts anything from 0x1F000 up, or in 0x2600 to 0x27BF, as an emoji. The variation selector
  // 0xFE0F falls in neither range.
  return c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF);
}

TEST(LicenseTermsText, HasTwentyTwoLinesAndNoLineEndingAtEitherEnd) {
  const QString text = about::LicenseTermsText(QStringLiteral("Quendrove"));
  // Twenty-one separators give exactly twenty-two lines, with none empty at either end.
  EXPECT_EQ(text.count(kEol), 21);
  EXPECT_FALSE(text.startsWith(u'\n') || text.startsWith(u'\r'));
  EXPECT_FALSE(text.endsWith(u'\n') || text.endsWith(u'\r'));
  EXPECT_TRUE(text.startsWith(QStringLiteral("\U0001F4C4")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("support@tavrel.example")));
  const QStringList lines = text.split(kEol);
  ASSERT_EQ(lines.size(), 22);
  for (const QString& line : lines) {
    EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << line.toStdString();
  }
}

TEST(LicenseTermsText, BlankLinesAreEmptyAndNoOthers) {
  const QStringList lines = TermsLines(QStringLiteral("Quendrove"));
  ASSERT_EQ(lines.size(), 22);
  for (int number = 1; number <= 22; ++number) {
    // Blank lines must be truly empty; every other line must have visible text and no trailing
    // whitespace.
    const bool blank =
        number == 2 || number == 5 || number == 7 || number == 9 || number == 15 || number == 18;
    const QString& line = lines[number - 1];
    if (blank) {
      EXPECT_TRUE(line.isEmpty()) << "line " << number << ": '" << line.toStdString() << "'";
    } else {
      EXPECT_FALSE(line.trimmed().isEmpty()) << "line " << number;
      EXPECT_FALSE(line.back().isSpace()) << "trailing blank on line " << number;
    }
  }
}

struct ExactLine {
  int number;
  const char* text;
};

void PrintTo(const ExactLine& c, std::ostream* os) {
  *os << "line " << c.number;
}

class LicenseTermsExactLine : public ::testing::TestWithParam<ExactLine> {};

TEST_P(LicenseTermsExactLine, ReadsExactly) {
  const QStringList lines = TermsLines(QStringLiteral("Quendrove"));
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[GetParam().number - 1].toStdString(), std::string(GetParam().text));
}

// Line numbers here count from 1, while the list index is the number minus 1.
INSTANTIATE_TEST_SUITE_P(
    HeadingsLabelsAndContacts, LicenseTermsExactLine,
    ::testing::Values(ExactLine{1, "\U0001F4C4 Donationware License Agreement"},
                      ExactLine{3, "Software Title: Quendrove"}, ExactLine{4, "Author: Tavrel Software"},
                      ExactLine{10, "\u2696\uFE0F Terms of Use"}, ExactLine{16, "\u26A0\uFE0F Disclaimer"},
                      ExactLine{19, "\U0001F4AC Contact"}, ExactLine{21, "\U0001F310 tavrel.example"},
                      ExactLine{22, "\u2709\uFE0F support@tavrel.example"}));

TEST(LicenseTermsText, ProseAndBulletsKeepTheirShape) {
  const QStringList lines = TermsLines(QStringLiteral("Quendrove"));
  ASSERT_EQ(lines.size(), 22);
  EXPECT_TRUE(lines[7].startsWith(QStringLiteral("\U0001F4A1 ")));
  EXPECT_TRUE(lines[7].contains(QStringLiteral("donation")));
  for (int number = 11; number <= 14; ++number) {
    const QString& bullet = lines[number - 1];
    ASSERT_GT(bullet.size(), 3) << "line " << number;
    EXPECT_TRUE(bullet.startsWith(QStringLiteral(" - "))) << "line " << number;
    // A bullet is exactly space, dash, space, followed directly by its text.
    EXPECT_FALSE(bullet[3].isSpace()) << "line " << number;
  }
  EXPECT_FALSE(lines[5].startsWith(u' '));
  EXPECT_TRUE(lines[16].contains(QStringLiteral("warranty")));
  EXPECT_TRUE(lines[19].endsWith(u':'));
}

// Each emoji, with its variation selector where it has one, is followed by exactly one space.
TEST(LicenseTermsText, EveryEmojiIsFollowedByExactlyOneSpace) {
  const QStringList lines = TermsLines(QStringLiteral("Quendrove"));
  QList<int> emojiLines;
  for (int i = 0; i < lines.size(); ++i) {
    const QList<uint> codePoints = lines[i].toUcs4();
    for (int k = 0; k < codePoints.size(); ++k) {
      if (!IsEmojiCodePoint(codePoints[k])) continue;
      emojiLines << i + 1;
      int next = k + 1;
      if (next < codePoints.size() && codePoints[next] == 0xFE0F) ++next;
      // Both the space and the character after it must exist, so the line cannot end at the emoji
      // or at its space.
      ASSERT_LT(next + 1, codePoints.size()) << "line " << i + 1;
      EXPECT_EQ(codePoints[next], uint(' ')) << "line " << i + 1;
      EXPECT_NE(codePoints[next + 1], uint(' ')) << "line " << i + 1;
      EXPECT_NE(codePoints[next + 1], 0xFE0Fu) << "line " << i + 1;
    }
  }
  // Because a line is appended once per emoji found, this exact list also proves there is one
  // emoji on each of these seven lines and none on any other.
  EXPECT_EQ(emojiLines, (QList<int>{1, 8, 10, 16, 19, 21, 22}));
}

TEST(LicenseTermsText, ProgramNameGoesIntoLineThreeAsGiven) {
  // An empty name, accented letters and non-Latin script are all inserted unchanged after the
  // label.
  const QString names[] = {QString(), QStringLiteral("Hörbuch Studio"), QStringLiteral("名前")};
  for (const QString& name : names) {
    const QStringList lines = TermsLines(name);
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[2], QStringLiteral("Software Title: ") + name);
  }
}

}  // namespace
