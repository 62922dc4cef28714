/*
 * Unit tests for the About window's text helpers and link constants. Table-driven cases check how
 * ProgramName trims a trailing extension and how VersionText joins three numbers. Plain tests
 * check the line layout of CreditText and the shape of the web site and donation URLs.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "about/about_contents.h"
#include "about/about_links.h"
#include "platform/core/file_item.h"

namespace {

// Line counts below split on the platform's line ending, so they hold whatever that ending is.
const QString& kEol = platform::kLineEnding;

struct NameCase {
  const char* displayName;
  const char* programName;
};

// Lets gtest print a case as its quoted display name.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << '"' << c.displayName << '"';
}

class ProgramNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProgramNameTest, DropsOnlyADotAndThreeCharacters) {
  const NameCase& c = GetParam();
  EXPECT_EQ(about::ProgramName(QString::fromUtf8(c.displayName)).toStdString(), std::string(c.programName))
      << c.displayName;
}

// The extension is dropped only when a dot and exactly three characters, of any letters and case,
// end the name. So .bin is dropped, while .AppImage, .gz, ab.c and a name with no dot are kept,
// and a bare .exe leaves an empty string.
INSTANTIATE_TEST_SUITE_P(Table, ProgramNameTest,
                         ::testing::Values(NameCase{"Quendrove", "Quendrove"},
                                           NameCase{"Quendrove.exe", "Quendrove"},
                                           NameCase{"Quendrove.EXE", "Quendrove"},
                                           NameCase{"Quendrove.bin", "Quendrove"},
                                           NameCase{"Quendrove.AppImage", "Quendrove.AppImage"},
                                           NameCase{"book.tar.gz", "book.tar.gz"}, NameCase{"ab.c", "ab.c"},
                                           NameCase{"abc", "abc"}, NameCase{"", ""}, NameCase{".exe", ""},
                                           NameCase{"My Books.exe", "My Books"},
                                           // Non-ASCII: characters are counted, not bytes or UTF-16 units.
                                           NameCase{"Hörbuch.exe", "Hörbuch"}, NameCase{"Hörbuch", "Hörbuch"},
                                           NameCase{"名前.exe", "名前"}, NameCase{"Tool.äöü", "Tool"},
                                           NameCase{"Tool😀.exe", "Tool😀"}, NameCase{"Tool.😀😀😀", "Tool"},
                                           NameCase{"x.😀b", "x.😀b"}, NameCase{"ÿ😀", "ÿ😀"}));

struct VersionCase {
  qint64 major, minor, bug;
  const char* text;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << c.text;
}

class VersionTextTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTextTest, JoinsTheThreeNumbersInDecimal) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(about::VersionText(c.major, c.minor, c.bug).toStdString(), std::string(c.text));
}

// 1099511627776 lies beyond the 32-bit range, so it checks that the major number reaches the text
// without narrowing.
INSTANTIATE_TEST_SUITE_P(Table, VersionTextTest,
                         ::testing::Values(VersionCase{1, 2, 0, "1.2.0"}, VersionCase{10, 0, 7, "10.0.7"},
                                           VersionCase{0, 0, 0, "0.0.0"},
                                           VersionCase{1099511627776, 2, 3, "1099511627776.2.3"}));

TEST(CreditText, ThreeLinesEndingWithTheAuthor) {
  const QString text = about::CreditText();
  // Two line endings and no leading one mean exactly three lines. The ASSERT below stops the test
  // before indexing if the split differs.
  EXPECT_EQ(text.count(kEol), 2);
  EXPECT_FALSE(text.startsWith(kEol));
  EXPECT_TRUE(text.endsWith(QStringLiteral("Tavrel Software")));
  const QStringList lines = text.split(kEol);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("Written by: Tavrel Software"));
  // The second line must end with an English month name, a space and four digits. The third line
  // is checked only through the endsWith above.
  const QRegularExpression monthAndYear(
      QStringLiteral("\\b(January|February|March|April|May|June|July|August|September|October|November|"
                     "December) [0-9]{4}$"));
  EXPECT_TRUE(monthAndYear.match(lines[1]).hasMatch()) << lines[1].toStdString();
}

// The site must be a bare http host equal to kWebSiteHost, the constant the About window's link
// label shows, with no path or query.
TEST(AboutLinks, WebSiteIsTheBareHostOverHttp) {
  const QUrl site(QString(about::kWebSiteUrl));
  ASSERT_TRUE(site.isValid());
  EXPECT_EQ(site.scheme(), QStringLiteral("http"));
  EXPECT_EQ(site.host(), QString(about::kWebSiteHost));
  EXPECT_TRUE(site.path().isEmpty());
  EXPECT_FALSE(site.hasQuery());
  EXPECT_TRUE(QString(about::kWebSiteHost).endsWith(QStringLiteral(".example")));
  EXPECT_TRUE(QString(about::kSupportEmail).endsWith(QStringLiteral("@tavrel.example")));
}

// Exactly one query item is allowed, with that fixed key and a non-empty value. The value itself
// is not checked.
TEST(AboutLinks, DonationPageHasOneButtonIdQuery) {
  const QUrl page(QString(about::kDonationPageUrl));
  ASSERT_TRUE(page.isValid());
  EXPECT_EQ(page.scheme(), QStringLiteral("https"));
  EXPECT_TRUE(page.host().endsWith(QStringLiteral(".example")));
  EXPECT_EQ(page.path(), QStringLiteral("/donate/"));
  const QList<std::pair<QString, QString>> items = QUrlQuery(page).queryItems();
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].first, QStringLiteral("hosted_button_id"));
  EXPECT_FALSE(items[0].second.isEmpty());
}

}  // namespace
