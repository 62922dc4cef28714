/*
 * Tests the helpers that write the concat list. TempFileName joins a prefix, a timestamp string
 * and an extension. QuoteForFFmpeg wraps a path in single quotes for the concat demuxer.
 * ConcatListText writes one quoted "file" line per track. The last test has real FFmpeg read such
 * a list with awkward paths and checks the total length it plays.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "conversion/ffmpeg_output.h"
#include "conversion/text_files.h"
#include "support/file_bytes.h"
#include "support/tool_runs.h"

namespace {

using conversion::ConcatListText;
using conversion::QuoteForFFmpeg;

TEST(TempFileName, JoinsPrefixTimestampAndExtension) {
  // The results show the finished names, such as "concat-100.txt" and "reduced-12-1700000000.mp3"
  // for track 12.
  EXPECT_EQ(conversion::TempFileName(conversion::kConcatPrefix, QStringLiteral("100"),
                                     conversion::kTextExtension),
            QStringLiteral("concat-100.txt"));
  EXPECT_EQ(conversion::TempFileName(conversion::ReducedTrackPrefix(12), QStringLiteral("1700000000"),
                                     conversion::kMP3Extension),
            QStringLiteral("reduced-12-1700000000.mp3"));
}

struct QuoteCase {
  const char* path;
  const char* quoted;
};

class QuoteForFFmpegTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteForFFmpegTest, QuotesForTheConcatDemuxer) {
  EXPECT_EQ(QuoteForFFmpeg(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().quoted));
}

// Each apostrophe closes the quote, adds \' and reopens, so o'neil becomes 'o'\''neil'. An empty
// path becomes ''. Double quotes and non-ASCII letters are kept as they are. On Windows,
// backslashes become forward slashes.
INSTANTIATE_TEST_SUITE_P(
    Table, QuoteForFFmpegTest,
    ::testing::Values(
        QuoteCase{"", "''"}, QuoteCase{"/tmp/a b.mp3", "'/tmp/a b.mp3'"},
        QuoteCase{"/home/o'neil/x.mp3", "'/home/o'\\''neil/x.mp3'"},
        QuoteCase{"''", "''\\'''\\'''"},
        QuoteCase{"/t/\"q\" ü 名.mp3", "'/t/\"q\" ü 名.mp3'"},
#ifdef Q_OS_WIN
        QuoteCase{"C:\\Temp\\a b.mp3", "'C:/Temp/a b.mp3'"}
#else
        // A backslash is an ordinary file-name character here.
        QuoteCase{"/tmp/back\\slash.mp3", "'/tmp/back\\slash.mp3'"}
#endif
        ));

TEST(ConcatListText, OneEndedLinePerTrackInOrder) {
  const QStringList reduced = {QStringLiteral("/tmp/q/reduced-1-100.mp3"),
                               QStringLiteral("/tmp/q/reduced-2-101.mp3"),
                               QStringLiteral("/tmp/it's/reduced-3-101.mp3")};
  const auto text = ConcatListText(3, reduced);
  ASSERT_TRUE(text.has_value());
  const QString eol = platform::kLineEnding;
  // Every line, including the last, ends with kLineEnding, and the apostrophe in "it's" is quoted
  // as above.
  EXPECT_EQ(*text, QStringLiteral("file '/tmp/q/reduced-1-100.mp3'") + eol +
                       QStringLiteral("file '/tmp/q/reduced-2-101.mp3'") + eol +
                       QStringLiteral("file '/tmp/it'\\''s/reduced-3-101.mp3'") + eol);
}

TEST(ConcatListText, CountsAgainstTracks) {
  const QStringList two = {QStringLiteral("/a.mp3"), QStringLiteral("/b.mp3")};
  // Asking for more tracks than there are paths gives no value. Asking for fewer lists only the
  // first paths, and zero tracks gives an empty string that still has a value.
  EXPECT_FALSE(ConcatListText(3, two).has_value()) << "fewer reduced files than tracks";
  EXPECT_EQ(ConcatListText(1, two), QStringLiteral("file '/a.mp3'") + platform::kLineEnding)
      << "extra reduced files are not listed";
  EXPECT_EQ(ConcatListText(0, {}), QString());
}

// FFmpeg's concat demuxer must read back exactly the paths we list, whatever they hold.
TEST(ConcatListText, FFmpegReadsHostilePathsBack) {
  // Stops at once when ffmpeg cannot be found, before any file is made.
  ASSERT_FALSE(test_support::SystemProgram(QStringLiteral("ffmpeg")).isEmpty());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath(QStringLiteral("it's = ; # \\ \"q\" ü 名"));
  ASSERT_TRUE(QDir().mkpath(folder));
  // The two names hold apostrophes, a backslash, =, ;, #, double quotes and a non-ASCII letter,
  // inside a folder that is just as awkward.
  const QStringList tones = {folder + QStringLiteral("/o'ne 'two'.wav"),
                             folder + QStringLiteral("/back\\slash=;#\"ä\".wav")};
  ASSERT_NO_FATAL_FAILURE(test_support::MakeTone(platform::FileItem(tones[0]), 0.5, 440));
  ASSERT_NO_FATAL_FAILURE(test_support::MakeTone(platform::FileItem(tones[1]), 0.3, 660));

  const auto text = ConcatListText(2, tones);
  ASSERT_TRUE(text.has_value());
  const QString list = dir.filePath(QStringLiteral("list.txt"));
  ASSERT_TRUE(test_support::WriteBytes(list, text->toUtf8()));

  // "-safe 0" lets the list name absolute paths with any characters, and "-f null -" decodes
  // without writing anything.
  const auto run = test_support::RunSystemTool(
      QStringLiteral("ffmpeg"),
      {QStringLiteral("-hide_banner"), QStringLiteral("-f"), QStringLiteral("concat"),
       QStringLiteral("-safe"), QStringLiteral("0"), QStringLiteral("-i"), list, QStringLiteral("-f"),
       QStringLiteral("null"), QStringLiteral("-")});
  ASSERT_EQ(run.exitCode, 0) << run.output.constData();
  qint64 lastMS = -1;
  // Keeps the last readable status time, which covers both tones played back to back.
  for (const QString& line : conversion::SplitOutputLines(QString::fromUtf8(run.output))) {
    const qint64 ms = conversion::ExtractElapsedMS(line);
    if (ms >= 0) lastMS = ms;
  }
  // Both tones were read: 0.5 s and 0.3 s.
  EXPECT_NEAR(static_cast<double>(lastMS), 800.0, 30.0) << run.output.constData();
}

}  // namespace
