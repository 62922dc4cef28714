/*
 * Checks the FFmpeg command lines built as single strings: the final join, the per-track reduction
 * to MP3 and the decoded-length measurement, plus the text written to stop a run. Exact-text tests
 * fix the quoting and argument order. Round trips through platform::SplitCommandLine show that
 * paths full of shell and quote characters come back as whole arguments. The last test runs real
 * FFmpeg and ffprobe on a generated tone.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "conversion/commands.h"
#include "conversion/ffmpeg_output.h"
#include "conversion/text_files.h"
#include "platform/core/command_line.h"
#include "support/tool_runs.h"

namespace {

// Builds an expected argument list from UTF-8 literals, so tests can compare it with what
// SplitCommandLine returns.
QStringList Args(std::initializer_list<const char*> items) {
  QStringList list;
  for (const char* item : items) list << QString::fromUtf8(item);
  return list;
}

TEST(BuildFFmpegCommand, ExactText) {
  // Every path is wrapped in double quotes, even without spaces. The concat list is the first
  // input and the ffmetadata file the second, and "-map_metadata 1 -map_chapters 1" take title and
  // chapters from the second. The audio is AAC at 48k, 22050 Hz, mono, with video dropped.
  EXPECT_EQ(conversion::BuildFFmpegCommand(QStringLiteral("/opt/F F/ffmpeg"),
                                           QStringLiteral("/tmp/q/concat-100.txt"),
                                           QStringLiteral("/tmp/q/metadata-101.txt"),
                                           QStringLiteral("/home/u/My Books/book.m4b")),
            QStringLiteral("\"/opt/F F/ffmpeg\" -hide_banner -y -f concat -safe 0 -i "
                           "\"/tmp/q/concat-100.txt\" -f ffmetadata -i \"/tmp/q/metadata-101.txt\" "
                           "-map_metadata 1 -map_chapters 1 -c:a aac -b:a 48k -ar 22050 -ac 1 -vn "
                           "\"/home/u/My Books/book.m4b\""));
}

TEST(BuildFFmpegCommand, HostilePathsStayWholeArguments) {
  // The output path holds double quotes, an apostrophe, a semicolon, $( ), backticks, a backslash
  // and a non-ASCII letter. All must survive as one argument.
  const QString output = QStringLiteral("/b/\"Q\" it's; $(x) `y` \\ ü.m4b");
  const QStringList args = platform::SplitCommandLine(conversion::BuildFFmpegCommand(
      QStringLiteral("/a b/ffmpeg"), QStringLiteral("/t/c \"1\".txt"), QStringLiteral("/t/m'.txt"),
      output));
  QStringList expected = Args({"/a b/ffmpeg", "-hide_banner", "-y", "-f", "concat", "-safe", "0",
                               "-i", "/t/c \"1\".txt", "-f", "ffmetadata", "-i", "/t/m'.txt",
                               "-map_metadata", "1", "-map_chapters", "1", "-c:a", "aac", "-b:a",
                               "48k", "-ar", "22050", "-ac", "1", "-vn"});
  // The output is appended as a QString because Args only takes UTF-8 literals.
  expected << output;
  EXPECT_EQ(args, expected);
}

TEST(BuildReducedMP3Command, ExactTextAndArguments) {
  const QString command = conversion::BuildReducedMP3Command(
      QStringLiteral("/usr/bin/ffmpeg"), QStringLiteral("/m/My \"Best\" Song.wav"),
      QStringLiteral("/tmp/q/reduced-1-100.mp3"));
  // An embedded double quote is written twice inside the quoted argument ("" for "), and splitting
  // turns each pair back into one quote.
  EXPECT_EQ(command, QStringLiteral("\"/usr/bin/ffmpeg\" -hide_banner -y -i \"/m/My \"\"Best\"\" "
                                    "Song.wav\" -acodec libmp3lame -ab 48k -b:a 48k -ar 22050 -ac 1 "
                                    "-map_metadata -1 \"/tmp/q/reduced-1-100.mp3\""));
  EXPECT_EQ(platform::SplitCommandLine(command),
            Args({"/usr/bin/ffmpeg", "-hide_banner", "-y", "-i", "/m/My \"Best\" Song.wav",
                  "-acodec", "libmp3lame", "-ab", "48k", "-b:a", "48k", "-ar", "22050", "-ac", "1",
                  "-map_metadata", "-1", "/tmp/q/reduced-1-100.mp3"}));
}

TEST(StopRequestText, QuitKeyAndLineEnding) {
#ifdef Q_OS_WIN
  // The stop text is the letter q plus the platform's line ending: CRLF on Windows, LF elsewhere.
  EXPECT_EQ(conversion::StopRequestText(), QStringLiteral("q\r\n"));
#else
  EXPECT_EQ(conversion::StopRequestText(), QStringLiteral("q\n"));
#endif
}

TEST(BuildDecodedLengthCommand, ExactText) {
  // -nostats and "-v error" silence the usual status lines. "-f null -" decodes and discards the
  // first audio stream. "-progress pipe:1" writes key=value progress blocks to stdout for
  // ParseDecodedLengthMS.
  EXPECT_EQ(conversion::BuildDecodedLengthCommand(QStringLiteral("/a b/ffmpeg"),
                                                  QStringLiteral("/t/reduced-1-100.mp3")),
            QStringLiteral("\"/a b/ffmpeg\" -hide_banner -nostats -v error -i \"/t/reduced-1-100.mp3\" "
                           "-map 0:a:0 -f null -progress pipe:1 -"));
}

// The reduced MP3 decodes to exactly the source's length; the container's estimate adds the
// encoder's delay and padding, which the join does not play.
TEST(BuildDecodedLengthCommand, MeasuresDecodedAudioNotContainerEstimate) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString ffmpeg = test_support::SystemProgram(QStringLiteral("ffmpeg"));
  const QString source = dir.filePath(QStringLiteral("s.wav"));
  const QString reduced = dir.filePath(QStringLiteral("r.mp3"));
  // The tone lasts 1.2345 s at 440 Hz and is then reduced with the same command the app uses.
  ASSERT_NO_FATAL_FAILURE(test_support::MakeTone(platform::FileItem(source), 1.2345, 440));
  ASSERT_EQ(
      test_support::RunCommandLine(conversion::BuildReducedMP3Command(ffmpeg, source, reduced)).exitCode, 0);
  const auto run = test_support::RunCommandLine(conversion::BuildDecodedLengthCommand(ffmpeg, reduced));
  ASSERT_EQ(run.exitCode, 0);
  const auto pcm = test_support::RunSystemTool(
      QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), reduced,
                                 QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")});
  // Raw s16le mono PCM has 2 bytes per sample and 22.05 samples per ms at 22050 Hz. About 27221
  // samples, or 54442 bytes, give roughly 1234 ms.
  const qint64 decodedMS = qRound64(pcm.output.size() / 2 / 22.05);
  EXPECT_NEAR(decodedMS, 1234, 2);
  // The length read from the progress output must equal the length counted from raw PCM exactly,
  // not just closely.
  EXPECT_EQ(conversion::ParseDecodedLengthMS(QString::fromUtf8(run.output)), decodedMS);
  const auto probe = test_support::RunSystemTool(
      QStringLiteral("ffprobe"),
      {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-show_entries"),
       QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), reduced});
  // ffprobe gives the container duration in seconds. Scaled to ms, it must exceed the decoded
  // length by more than 40.
  EXPECT_GT(QString::fromUtf8(probe.output).trimmed().toDouble() * 1000, decodedMS + 40);
}

}  // namespace
