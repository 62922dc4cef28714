/*
 * Runs the full pipeline against real FFmpeg. Each generated tone is reduced to MP3, and the
 * reduced files' probed lengths become chapter ends. The concat list and metadata file are written
 * from those, the final command builds the M4B, and the result is checked through ffprobe's JSON.
 * Probe and DurationMS read that JSON. The fixture gives a fresh temporary work folder and the
 * ffmpeg path. The test ends by reading FFmpeg's own status output back into chapter prefixes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "conversion/chapter_progress.h"
#include "conversion/ffmpeg_output.h"
#include "conversion/commands.h"
#include "conversion/metadata.h"
#include "conversion/text_files.h"
#include "support/file_bytes.h"
#include "support/tool_runs.h"

namespace {

using test_support::RunCommandLine;

// Asks ffprobe for chapters, format and streams as JSON. If the output cannot be parsed, fromJson
// yields a null document whose object() is empty, so later lookups compare against empty values
// instead of crashing.
QJsonObject Probe(const QString& path) {
  const auto run = test_support::RunSystemTool(
      QStringLiteral("ffprobe"),
      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_chapters"),
       QStringLiteral("-show_format"), QStringLiteral("-show_streams"), QStringLiteral("-of"),
       QStringLiteral("json"), path});
  return QJsonDocument::fromJson(run.output).object();
}

qint64 DurationMS(const QJsonObject& probe) {
  // format.duration is a string in seconds, such as "0.600000", which becomes 600 ms after scaling
  // and rounding.
  return qRound64(probe[QStringLiteral("format")][QStringLiteral("duration")].toString().toDouble() *
                  1000.0);
}

// The whole road with real FFmpeg: reduced MP3s, the concat list, the metadata file and the
// final run, for sources, titles and folders holding characters that need quoting or escaping.
class FinalRun : public ::testing::Test {
 protected:
  // Any assertion here stops the test before the body runs, so a missing ffmpeg or an unusable
  // folder fails early.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ffmpeg_ = test_support::SystemProgram(QStringLiteral("ffmpeg"));
    ASSERT_FALSE(ffmpeg_.isEmpty());
    // The folder name mixes an apostrophe, =, ;, #, a backslash, double quotes and non-ASCII
    // letters, so every path below needs quoting in commands and in the concat list.
    work_ = dir_.filePath(QStringLiteral("it's = ; # \\ \"q\" ü 名"));
    ASSERT_TRUE(QDir().mkpath(work_));
  }

  QTemporaryDir dir_;
  QString ffmpeg_;
  QString work_;
};

TEST_F(FinalRun, BookHasTitleAndChaptersExactly) {
  // The first title has padding and metadata special characters. The second is null, to force
  // "Chapter 2". The third holds a newline and both kinds of quote.
  const QStringList chapterTitles = {QStringLiteral("  Intro = ; # \\ end  "), QString(),
                                     QStringLiteral("Line one\nLine two 'q' \"dq\" ü 名")};
  // The book title carries CRLF and every escaped character, to prove that escaping round-trips
  // through FFmpeg.
  const QString bookTitle = QStringLiteral("My = Book; #1 \\ \"Q\" it's\r\nsub ü 名");
  const double seconds[] = {0.6, 0.4, 0.5};

  QStringList reduced;
  QList<qint64> durations;
  for (int i = 0; i < 3; ++i) {
    const QString source = work_ + QStringLiteral("/src %1 'a' \"b\".wav").arg(i + 1);
    // Tone lengths are 0.6, 0.4 and 0.5 s, at 300, 400 and 500 Hz.
    ASSERT_NO_FATAL_FAILURE(test_support::MakeTone(platform::FileItem(source), seconds[i], 300 + 100 * i));
    // Reduced files are named as the app names them, with the track number counted from 1 and
    // "100" as the timestamp.
    const QString destination = work_ + u'/' +
                                conversion::TempFileName(conversion::ReducedTrackPrefix(i + 1),
                                                         QStringLiteral("100"),
                                                         conversion::kMP3Extension);
    const auto run = RunCommandLine(conversion::BuildReducedMP3Command(ffmpeg_, source, destination));
    ASSERT_EQ(run.exitCode, 0) << run.output.constData();
    const QJsonObject probe = Probe(destination);
    const QJsonObject stream = probe[QStringLiteral("streams")].toArray().at(0).toObject();
    // These checks match the reduction flags: MP3, 22050 Hz, one channel, 48 kb/s.
    EXPECT_EQ(stream[QStringLiteral("codec_name")].toString(), QStringLiteral("mp3"));
    EXPECT_EQ(stream[QStringLiteral("sample_rate")].toString(), QStringLiteral("22050"));
    EXPECT_EQ(stream[QStringLiteral("channels")].toInt(), 1);
    EXPECT_EQ(stream[QStringLiteral("bit_rate")].toString(), QStringLiteral("48000"));
    reduced << destination;
    // Chapter lengths come from the reduced files as probed, not from the source seconds, so the
    // ends match what the join actually plays.
    durations << DurationMS(probe);
  }

  const QList<qint64> ends = conversion::BuildChapterTimeline(durations);
  const QString concat = work_ + QStringLiteral("/concat-100.txt");
  const QString metadata = work_ + QStringLiteral("/metadata-100.txt");
  // The count of 3 equals the number of reduced paths, so the optional holds a value and can be
  // dereferenced.
  ASSERT_TRUE(test_support::WriteBytes(concat, conversion::ConcatListText(3, reduced)->toUtf8()));
  ASSERT_TRUE(test_support::WriteBytes(
      metadata, conversion::GenerateMetadataContent(bookTitle, chapterTitles, ends).toUtf8()));

  const QString output = work_ + QStringLiteral("/book \"1\" it's.m4b");
  const auto run = RunCommandLine(conversion::BuildFFmpegCommand(ffmpeg_, concat, metadata, output));
  ASSERT_EQ(run.exitCode, 0) << run.output.constData();

  const QJsonObject probe = Probe(output);
  // The title read back must equal the original, including CRLF, so the backslash escapes were
  // fully undone by FFmpeg.
  EXPECT_EQ(probe[QStringLiteral("format")][QStringLiteral("tags")][QStringLiteral("title")].toString(),
            bookTitle);
  const QJsonObject stream = probe[QStringLiteral("streams")].toArray().at(0).toObject();
  EXPECT_EQ(stream[QStringLiteral("codec_name")].toString(), QStringLiteral("aac"));
  EXPECT_EQ(stream[QStringLiteral("sample_rate")].toString(), QStringLiteral("22050"));
  EXPECT_EQ(stream[QStringLiteral("channels")].toInt(), 1);

  const QJsonArray chapters = probe[QStringLiteral("chapters")].toArray();
  ASSERT_EQ(chapters.size(), 3);
  // The first title comes back trimmed, the null one as "Chapter 2", and the third unchanged with
  // its newline.
  const QStringList expectedTitles = {QStringLiteral("Intro = ; # \\ end"),
                                      QStringLiteral("Chapter 2"), chapterTitles[2]};
  qint64 start = 0;
  for (int i = 0; i < 3; ++i) {
    const QJsonObject chapter = chapters.at(i).toObject();
    EXPECT_EQ(chapter[QStringLiteral("tags")][QStringLiteral("title")].toString(), expectedTitles[i]);
    // The 1/1000 time base makes start and end plain milliseconds. Each chapter starts at the
    // previous end and ends exactly at its timeline value.
    EXPECT_EQ(chapter[QStringLiteral("time_base")].toString(), QStringLiteral("1/1000"));
    EXPECT_EQ(chapter[QStringLiteral("start")].toInteger(), start);
    EXPECT_EQ(chapter[QStringLiteral("end")].toInteger(), ends[i]);
    start = ends[i];
  }

  // FFmpeg's own status lines, read as the window reads them, end in the last chapter.
  qint64 last = -1;
  QString prefix;
  // Lines without a time are skipped. The last time and the last non-empty prefix are kept.
  for (const QString& line : conversion::SplitOutputLines(QString::fromUtf8(run.output))) {
    const qint64 elapsed = conversion::ExtractElapsedMS(line);
    if (elapsed < 0) continue;
    last = elapsed;
    const QString chapter = conversion::ChapterPrefixForElapsedMS(elapsed, ends, chapterTitles);
    if (!chapter.isEmpty()) prefix = chapter;
  }
  // The final status time must be within 100 ms of the book's total length.
  EXPECT_NEAR(static_cast<double>(last), static_cast<double>(ends.last()), 100.0);
  EXPECT_EQ(prefix, QStringLiteral("Line one\nLine two 'q' \"dq\" ü 名 - "));
}

}  // namespace
