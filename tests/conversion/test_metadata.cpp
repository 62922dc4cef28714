/*
 * Checks the FFmetadata text built for the join. It has a ";FFMETADATA1" header and a book title
 * line. Each chapter then gets a [CHAPTER] block with TIMEBASE=1/1000, START at the previous end,
 * END from the timeline, and a title. Every line ends with the platform line ending, and a blank
 * line closes the header and each block. EscapeMetadataValue puts a backslash before the
 * characters FFmetadata treats specially.
 */
#include <gtest/gtest.h>

#include "conversion/metadata.h"
#include "conversion/text_files.h"

namespace {

using conversion::EscapeMetadataValue;
using conversion::GenerateMetadataContent;

// Lines joined with the platform's line ending.
QString Lines(const QStringList& lines) { return lines.join(platform::kLineEnding); }

TEST(GenerateMetadataContent, TwoChapterExample) {
  const QString text = GenerateMetadataContent(
      QStringLiteral("My Book"), {QStringLiteral("Intro"), QString()}, {400, 750});
  // A null chapter title becomes "Chapter 2", and the second block starts at the first one's end,
  // 400.
  EXPECT_EQ(text, Lines({QStringLiteral(";FFMETADATA1"), QStringLiteral("title=My Book"), QString(),
                         QStringLiteral("[CHAPTER]"), QStringLiteral("TIMEBASE=1/1000"),
                         QStringLiteral("START=0"), QStringLiteral("END=400"),
                         QStringLiteral("title=Intro"), QString(), QStringLiteral("[CHAPTER]"),
                         QStringLiteral("TIMEBASE=1/1000"), QStringLiteral("START=400"),
                         QStringLiteral("END=750"), QStringLiteral("title=Chapter 2"), QString()}));
  // The trailing empty entry in Lines makes the text end with a line ending after the last title.
  EXPECT_TRUE(text.endsWith(QStringLiteral("title=Chapter 2") + platform::kLineEnding));
}

TEST(GenerateMetadataContent, NoChaptersAndBlankTitle) {
  const QString expected =
      Lines({QStringLiteral(";FFMETADATA1"), QStringLiteral("title=Audiobook"), QString()});
  // A null or whitespace-only book title becomes "Audiobook". With no chapters, only the header
  // block is written.
  EXPECT_EQ(GenerateMetadataContent(QString(), {}, {}), expected);
  EXPECT_EQ(GenerateMetadataContent(QStringLiteral(" \t "), {}, {}), expected);
  // A title that is not blank is kept as it is.
  EXPECT_EQ(GenerateMetadataContent(QStringLiteral(" Spaced "), {}, {}),
            Lines({QStringLiteral(";FFMETADATA1"), QStringLiteral("title= Spaced "), QString()}));
}

TEST(GenerateMetadataContent, ZeroLengthChaptersAndTitles) {
  // Ends as the timeline gives them for durations 400, 0 (or -1), 350.
  const QString text = GenerateMetadataContent(
      QStringLiteral("B"),
      {QStringLiteral("  a  b  "), QStringLiteral("Two"), QStringLiteral(" \t")}, {400, 400, 750});
  // Chapter titles are trimmed at the ends only, so inner double spaces stay in "a  b". The empty
  // chapter is written with START=END=400. The whitespace title becomes "Chapter 3".
  const QStringList expected = {
      QStringLiteral(";FFMETADATA1"), QStringLiteral("title=B"), QString(),
      QStringLiteral("[CHAPTER]"), QStringLiteral("TIMEBASE=1/1000"), QStringLiteral("START=0"),
      QStringLiteral("END=400"), QStringLiteral("title=a  b"), QString(),
      QStringLiteral("[CHAPTER]"), QStringLiteral("TIMEBASE=1/1000"), QStringLiteral("START=400"),
      QStringLiteral("END=400"), QStringLiteral("title=Two"), QString(),
      QStringLiteral("[CHAPTER]"), QStringLiteral("TIMEBASE=1/1000"), QStringLiteral("START=400"),
      QStringLiteral("END=750"), QStringLiteral("title=Chapter 3"), QString()};
  EXPECT_EQ(text, Lines(expected));
}

TEST(GenerateMetadataContent, EscapesTitleValues) {
  const QString text = GenerateMetadataContent(QStringLiteral("a=b;c#d\\e\nf\rg ü"),
                                               {QStringLiteral("x=y")}, {10});
  // Each of =, ;, #, a backslash, LF and CR gets a backslash in front. The line breaks stay real
  // characters after their backslash, and ü is left alone.
  EXPECT_TRUE(text.contains(QStringLiteral("title=a\\=b\\;c\\#d\\\\e\\\nf\\\rg ü") +
                            platform::kLineEnding))
      << text.toStdString();
  // Chapter titles are escaped the same way as the book title.
  EXPECT_TRUE(text.contains(QStringLiteral("title=x\\=y")));
}

struct EscapeCase {
  const char* value;
  const char* escaped;
};

class EscapeMetadataValueTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeMetadataValueTest, BackslashBeforeSpecialCharacters) {
  EXPECT_EQ(EscapeMetadataValue(QString::fromUtf8(GetParam().value)),
            QString::fromUtf8(GetParam().escaped));
}

// An empty value stays empty. Quotes, square brackets and non-ASCII text pass through unchanged.
// In CRLF, each of the two characters gets its own backslash.
INSTANTIATE_TEST_SUITE_P(Table, EscapeMetadataValueTest,
                         ::testing::Values(EscapeCase{"", ""}, EscapeCase{"plain text", "plain text"},
                                           EscapeCase{"=;#\\", "\\=\\;\\#\\\\"},
                                           EscapeCase{"a\r\nb", "a\\\r\\\nb"},
                                           EscapeCase{"'\"[CHAPTER]", "'\"[CHAPTER]"},
                                           EscapeCase{"名 ü", "名 ü"}));

}  // namespace
