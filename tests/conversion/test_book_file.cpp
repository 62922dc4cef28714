/*
 * Checks the hidden in-progress name made for a book file. The prefix is a dot, the book's name
 * and ".partial-", and the suffix is a last extension taken from the typed name, or from the
 * book's name when the typed one has none. A parameter table feeds one test. Very long names are
 * cut by whole characters in UTF-8 bytes, and a cut prefix drops the book's extension.
 */
#include <gtest/gtest.h>

#include <QString>

#include "conversion/book_file.h"
#include "support/qt_print.h"

namespace {

// One table row: the row's test name, the book's file name, the expected prefix and suffix, and an
// optional typed name.
struct NameCase {
  const char* name;
  QString book;
  QString prefix;
  QString suffix;
  QString typed = {};  // The name the output path ends in; the book's own when left out.
};

class BookInProgressNames : public ::testing::TestWithParam<NameCase> {};

// The suffix follows the typed name and the prefix follows the book's name. So a link named
// "book.m4b" that points to "store" still gets ".m4b".
TEST_P(BookInProgressNames, HiddenMadeFromTheBookAndEndingWithTheTypedExtension) {
  // isNull, not isEmpty, tells an omitted typed name (a default QString) from one that was given.
  // Only the omitted case falls back to the book's name.
  const QString typed = GetParam().typed.isNull() ? GetParam().book : GetParam().typed;
  const conversion::BookInProgressName name = conversion::BookInProgressNameFor(GetParam().book, typed);
  EXPECT_EQ(name.prefix, GetParam().prefix);
  EXPECT_EQ(name.suffix, GetParam().suffix);
}

const QString kEmoji = QStringLiteral("\U0001F3A7");  // 4 bytes in UTF-8, two UTF-16 units

// The rows show several rules. Only the last dot counts, and its case is kept (".M4A"). With no
// extension anywhere the suffix is empty. A typed name without an extension takes the book's
// ".m4b". A name that is already hidden gains a second dot. 231 a's plus ".m4b" still fit, since
// 1+235+9+4 leaves 6 of 255 bytes free. 251 a's are cut to 235, dropping ".m4b" from the prefix.
// Each test is named by its row's name field.
INSTANTIATE_TEST_SUITE_P(
    Names, BookInProgressNames,
    ::testing::Values(
        NameCase{"Plain", QStringLiteral("Book.m4b"), QStringLiteral(".Book.m4b.partial-"), QStringLiteral(".m4b")},
        NameCase{"LastExtensionCounts", QStringLiteral("my.book.M4A"), QStringLiteral(".my.book.M4A.partial-"),
                 QStringLiteral(".M4A")},
        NameCase{"NoExtension", QStringLiteral("book"), QStringLiteral(".book.partial-"), QString()},
        // A link's target is written whatever its name: FFmpeg is given the typed extension.
        NameCase{"TargetWithoutExtension", QStringLiteral("store"), QStringLiteral(".store.partial-"),
                 QStringLiteral(".m4b"), QStringLiteral("book.m4b")},
        NameCase{"TargetWithOtherExtension", QStringLiteral("x.mp3"), QStringLiteral(".x.mp3.partial-"),
                 QStringLiteral(".m4b"), QStringLiteral("book.m4b")},
        NameCase{"TypedWithoutExtension", QStringLiteral("real.m4b"), QStringLiteral(".real.m4b.partial-"),
                 QStringLiteral(".m4b"), QStringLiteral("book")},
        NameCase{"AlreadyHidden", QStringLiteral(".book.m4b"), QStringLiteral("..book.m4b.partial-"),
                 QStringLiteral(".m4b")},
        // 1 + 235 + 9 + 6 + 4 = 255 bytes.
        NameCase{"LongNameShortened", QString(251, u'a') + QStringLiteral(".m4b"),
                 QStringLiteral(".") + QString(235, u'a') + QStringLiteral(".partial-"), QStringLiteral(".m4b")},
        NameCase{"LongestThatFits", QString(231, u'a') + QStringLiteral(".m4b"),
                 QStringLiteral(".") + QString(231, u'a') + QStringLiteral(".m4b.partial-"), QStringLiteral(".m4b")},
        // Two-byte characters: 117 of them are 234 bytes, one more would be 236.
        NameCase{"ShortenedByWholeCharacters", QString(126, QChar(0xE9)) + QStringLiteral(".m4b"),
                 QStringLiteral(".") + QString(117, QChar(0xE9)) + QStringLiteral(".partial-"), QStringLiteral(".m4b")},
        // 58 emoji are 232 bytes; a pair is never split.
        NameCase{"SurrogatePairsStayWhole", kEmoji.repeated(62) + QStringLiteral(".m4b"),
                 QStringLiteral(".") + kEmoji.repeated(58) + QStringLiteral(".partial-"), QStringLiteral(".m4b")}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
