/*
 * Tests the SHA-256 digest helpers. ParseDigestText reads one digest from a published digest file,
 * FindListedDigest picks the named archive's digest from a multi-line list, and FileSha256Hex
 * hashes a file on disk. VerifyArchiveDigest joins them into a match flag plus a reason built from
 * the messages constants. Table-driven suites give inputs with expected digests, where nullptr
 * means none is expected. VerifyArchiveDigestTest writes "abc" as the archive, so kAbc is the
 * expected hash throughout; CompareDigestTest reuses that fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "ffmpeg_setup/digest.h"
#include "ffmpeg_setup/messages.h"
#include "support/file_bytes.h"

namespace {

using ffmpeg_setup::ParseDigestText;

// SHA-256 of "abc".
const QByteArray kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

struct ParseCase {
  const char* content;
  const char* digest;  // nullptr: no digest
};

class ParseDigestTextTest : public ::testing::TestWithParam<ParseCase> {};

// Per the table, hex digits may be upper or lower case but always come back in lower case. Leading
// whitespace and a trailing file name are allowed. A run of 63 or 65 digits, or any non-hex
// character, gives no digest.
TEST_P(ParseDigestTextTest, FirstSixtyFourHexDigits) {
  const auto parsed = ParseDigestText(QByteArray(GetParam().content));
  if (GetParam().digest) {
    // ASSERT rather than EXPECT, so *parsed is never read when it is empty.
    ASSERT_TRUE(parsed.has_value()) << GetParam().content;
    EXPECT_EQ(*parsed, QByteArray(GetParam().digest));
  } else {
    EXPECT_FALSE(parsed.has_value()) << GetParam().content;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseDigestTextTest,
    ::testing::Values(
        ParseCase{"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", kAbc.constData()},
        ParseCase{"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\r\n",
                  kAbc.constData()},
        ParseCase{"  \n ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  "
                  "ffmpeg-release-essentials.zip\n",
                  kAbc.constData()},
        ParseCase{"", nullptr},
        ParseCase{"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015a", nullptr},
        ParseCase{"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad0", nullptr},
        ParseCase{"zz7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", nullptr},
        ParseCase{"<html>404 Not Found</html>", nullptr}));

// The digest list of a release: "<digest>  <file name>" lines for several builds.
struct ListCase {
  const char* name;
  QByteArray list;
  const char* digest;  // nullptr: no line for the archive
};

// Sixty-four 'e' characters are a well-formed digest that differs from kAbc, so picking the wrong
// line shows up as a wrong value.
const QByteArray kOther = QByteArray(64, 'e');
const QString kArchiveName = QStringLiteral("ffmpeg-master-latest-linux64-gpl.tar.xz");

class FindListedDigestTest : public ::testing::TestWithParam<ListCase> {};

// Per the table, the archive name must match exactly and case-sensitively after at least one
// space, with an optional '*' binary mark. CRLF endings are accepted and the first matching line
// wins.
TEST_P(FindListedDigestTest, DigestOnTheLineNamingTheArchive) {
  const auto found = ffmpeg_setup::FindListedDigest(GetParam().list, kArchiveName);
  if (GetParam().digest) {
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, QByteArray(GetParam().digest));
  } else {
    // gtest builds the streamed message only when the check fails, which here means found holds a
    // value; dereferencing it then prints the digest that was wrongly found.
    EXPECT_FALSE(found.has_value()) << found->constData();
  }
}

// The lambda turns each case's name into its test name, so a failure reads as, for example,
// Table/FindListedDigestTest.SimilarNames.
INSTANTIATE_TEST_SUITE_P(
    Table, FindListedDigestTest,
    ::testing::Values(
        ListCase{"AmongOtherBuilds",
                 kOther + "  ffmpeg-master-latest-linuxarm64-gpl.tar.xz\n" + kAbc +
                     "  ffmpeg-master-latest-linux64-gpl.tar.xz\n" + kOther +
                     "  ffmpeg-master-latest-linux64-gpl-shared.tar.xz\n",
                 kAbc.constData()},
        ListCase{"BinaryMarkCrLfAndUpperCase", kOther + "  a.zip\r\n" + kAbc.toUpper() +
                     " *ffmpeg-master-latest-linux64-gpl.tar.xz\r\n", kAbc.constData()},
        ListCase{"FirstLineNamingItCounts", kAbc + "  ffmpeg-master-latest-linux64-gpl.tar.xz\n" + kOther +
                     "  ffmpeg-master-latest-linux64-gpl.tar.xz\n", kAbc.constData()},
        ListCase{"NoLineForIt", kOther + "  ffmpeg-master-latest-linuxarm64-gpl.tar.xz\n", nullptr},
        // Names that only start or end like the archive's are other files.
        ListCase{"SimilarNames", kAbc + "  ffmpeg-master-latest-linux64-gpl.tar.xz.bak\n" + kAbc +
                     "  old-ffmpeg-master-latest-linux64-gpl.tar.xz\n" + kAbc +
                     "  FFMPEG-MASTER-LATEST-LINUX64-GPL.TAR.XZ\n", nullptr},
        ListCase{"ShortDigest", kAbc.left(63) + "  ffmpeg-master-latest-linux64-gpl.tar.xz\n", nullptr},
        ListCase{"NoNameAfterTheDigest", kAbc + "ffmpeg-master-latest-linux64-gpl.tar.xz\n", nullptr},
        ListCase{"Empty", QByteArray(), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// SetUp writes the archive but not the digest file, so each test decides whether and what the
// digest file holds.
class VerifyArchiveDigestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    archive_ = dir_.filePath(QStringLiteral("ffmpeg-100.zip"));
    digest_ = archive_ + QStringLiteral(".sha256");
    ASSERT_TRUE(test_support::WriteBytes(archive_, "abc"));
  }

  QTemporaryDir dir_;
  QString archive_;
  QString digest_;
};

// The digest file holds kAbc in upper case with a newline, so matching must ignore case and line
// ends.
TEST_F(VerifyArchiveDigestTest, MatchingDigestInEitherCase) {
  EXPECT_EQ(ffmpeg_setup::FileSha256Hex(archive_), kAbc);
  ASSERT_TRUE(test_support::WriteBytes(digest_, kAbc.toUpper() + "\n"));
  const auto check = ffmpeg_setup::VerifyArchiveDigest(archive_, digest_);
  EXPECT_TRUE(check.matches);
  EXPECT_TRUE(check.reason.isEmpty());
}

// The steps share one archive and digest path and rewrite them in turn, so their order matters:
// missing digest file, unparsable content, wrong digest, changed archive, list lookup, then a
// removed archive.
TEST_F(VerifyArchiveDigestTest, RefusesWithAReason) {
  namespace msg = ffmpeg_setup::messages;
  auto check = ffmpeg_setup::VerifyArchiveDigest(archive_, digest_);
  EXPECT_FALSE(check.matches);
  EXPECT_EQ(check.reason, msg::kDigestFileMissing + QDir::toNativeSeparators(digest_));

  ASSERT_TRUE(test_support::WriteBytes(digest_, "<html>Not Found</html>"));
  check = ffmpeg_setup::VerifyArchiveDigest(archive_, digest_);
  EXPECT_FALSE(check.matches);
  EXPECT_EQ(check.reason, msg::kDigestFileUnreadable + QDir::toNativeSeparators(digest_));

  const QByteArray other(64, 'a');
  ASSERT_TRUE(test_support::WriteBytes(digest_, other));
  check = ffmpeg_setup::VerifyArchiveDigest(archive_, digest_);
  EXPECT_FALSE(check.matches);
  // The reason names the published digest first and the computed one second.
  EXPECT_EQ(check.reason, msg::kDigestMismatch.arg(QString::fromLatin1(other), QString::fromLatin1(kAbc)));

  // An archive changed by one byte no longer matches its digest.
  ASSERT_TRUE(test_support::WriteBytes(digest_, kAbc));
  ASSERT_TRUE(test_support::WriteBytes(archive_, "abd"));
  EXPECT_FALSE(ffmpeg_setup::VerifyArchiveDigest(archive_, digest_).matches);

  // From a digest list, the line naming the archive counts.
  ASSERT_TRUE(test_support::WriteBytes(archive_, "abc"));
  // The ".bak" line holds a different digest and only shares a prefix with the name, so the match
  // must come from the exact "ffmpeg-100.zip" line.
  ASSERT_TRUE(test_support::WriteBytes(digest_, kOther + "  ffmpeg-100.zip.bak\n" + kAbc + "  ffmpeg-100.zip\n"));
  EXPECT_TRUE(ffmpeg_setup::VerifyArchiveDigest(archive_, digest_, QStringLiteral("ffmpeg-100.zip")).matches);
  check = ffmpeg_setup::VerifyArchiveDigest(archive_, digest_, QStringLiteral("ffmpeg-200.zip"));
  EXPECT_FALSE(check.matches);
  // The reason names the archive that was looked for and the digest file's native path.
  EXPECT_EQ(check.reason, msg::kDigestNotListed.arg(QStringLiteral("ffmpeg-200.zip"), QDir::toNativeSeparators(digest_)));

  ASSERT_TRUE(QFile::remove(archive_));
  // The digest file still holds a valid list, so the only thing wrong here is the missing archive.
  check = ffmpeg_setup::VerifyArchiveDigest(archive_, digest_);
  EXPECT_FALSE(check.matches);
  EXPECT_EQ(check.reason, msg::kArchiveUnreadable + QDir::toNativeSeparators(archive_));
}

// The archive's digest against the published one, digit by digit: a digest that differs in any
// one hex digit, the last included, is refused. The archive holds "abc".
struct CompareCase {
  const char* name;
  QByteArray published;     // Content of the digest file or list.
  // An empty string becomes an empty QString, which makes VerifyArchiveDigest treat the published
  // text as a single-digest file.
  const char* listedName;   // The archive's name in a list; empty for a digest file.
  bool matches;
};

// gtest calls this to print a parameter, so failures show the case name instead of the struct's
// raw bytes.
void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.name; }

// Inherits the archive "abc" and the digest path from VerifyArchiveDigestTest's SetUp.
class CompareDigestTest : public VerifyArchiveDigestTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(CompareDigestTest, WholeDigestCompared) {
  ASSERT_TRUE(test_support::WriteBytes(digest_, GetParam().published));
  const auto check = ffmpeg_setup::VerifyArchiveDigest(archive_, digest_, QString::fromUtf8(GetParam().listedName));
  EXPECT_EQ(check.matches, GetParam().matches) << check.reason.toStdString();
  // A reason must be given exactly when the digests do not match.
  EXPECT_EQ(check.reason.isEmpty(), GetParam().matches);
}

// The changed first, middle and last hex digits prove that the whole 64-digit string is compared,
// both for a digest file and for a listed line.
INSTANTIATE_TEST_SUITE_P(
    Table, CompareDigestTest,
    ::testing::Values(
        CompareCase{"Same", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n", "", true},
        CompareCase{"FirstDigitDiffers", "ca7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n", "",
                    false},
        CompareCase{"MiddleDigitDiffers", "ba7816bf8f01cfea414140de5dae2223c00361a396177a9cb410ff61f20015ad\n", "",
                    false},
        CompareCase{"LastDigitDiffers", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ae\n", "",
                    false},
        CompareCase{"ListedSame",
                    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  ffmpeg-100.zip\n",
                    "ffmpeg-100.zip", true},
        CompareCase{"ListedLastDigitDiffers",
                    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ac  ffmpeg-100.zip\n",
                    "ffmpeg-100.zip", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
