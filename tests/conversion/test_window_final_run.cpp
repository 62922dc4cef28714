// The final run's pieces through the window: its command, the chapter timeline, the chapter
// prefix and counted progress from FFmpeg's output, and a real run checked by ffprobe.

#include "conversion_window.h"
#include "platform/core/command_line.h"
#include "platform/core/process_runner.h"

namespace {

using namespace conversion_window_test;

class FinalRun : public ConversionWindow {
 protected:
  // Two chapters, "Intro" (400 ms) and one with a blank title (350 ms).
  void TwoChapters() {
    // The padded title is expected back trimmed as "Intro", and the blank title is expected to
    // fall back to "Chapter 2", numbered by the track's position counting from one.
    AddTrack(env.Sources().Child(QStringLiteral("1.wav")), QStringLiteral("  Intro "));
    AddTrack(env.Sources().Child(QStringLiteral("2.wav")), QStringLiteral(" "));
    Tracks()[0].DurationMS = 400;
    Tracks()[1].DurationMS = 350;
    // The timeline is built only after both durations are set, because its chapter ends are
    // running sums of them: 400, then 400 + 350 = 750.
    Access::BuildChapterTimeline(W());
  }
  platform::ProgressBar& Bar() { return *W().ProgressIndicator(); }
};

// One line of FFmpeg output and the milliseconds expected from its time= field, or -1 when no time
// can be read from it.
struct ElapsedCase {
  const char* line;
  qint64 ms;
};

class ExtractElapsedTable : public FinalRun, public ::testing::WithParamInterface<ElapsedCase> {};

TEST_P(ExtractElapsedTable, ReadsTimeOfLine) {
  EXPECT_EQ(Access::ExtractElapsedMS(W(), QString::fromUtf8(GetParam().line)), GetParam().ms);
}

// 00:01:05.50 is 1 × 60000 + 5 × 1000 + 500 = 65500 ms. N/A, a line without time=, a space after
// time= or a missing seconds field each give -1, while seconds cut to one digit still read as
// 1000.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExtractElapsedTable,
    ::testing::Values(ElapsedCase{"size= 1kB time=00:01:05.50 bitrate=64.0kbits/s", 65500},
                      ElapsedCase{"time=00:00:05", 5000},
                      ElapsedCase{"size=N/A time=N/A bitrate=N/A", -1},
                      ElapsedCase{"Output #0, ipod, to 'book.m4b':", -1},
                      ElapsedCase{"time= 00:00:01.00", -1},
                      ElapsedCase{"size= 1kB time=00:00", -1},   // cut before the seconds
                      ElapsedCase{"size= 1kB time=00:00:1", 1000}));  // cut inside them

struct PrefixCase {
  qint64 ms;
  const char* prefix;
  int finished;  // Chapters counted by a fresh bar for that time.
};

class ChapterEndsTable : public FinalRun, public ::testing::WithParamInterface<PrefixCase> {};

// The fresh bar is updated once with the case's time, so its value is the number of chapter ends
// at or below that time.
TEST_P(ChapterEndsTable, PrefixAndFinishedChapters) {
  TwoChapters();
  ASSERT_EQ(Access::ChapterEndMS(W()), (QList<qint64>{400, 750}));
  EXPECT_EQ(Access::ChapterPrefixForElapsedMS(W(), GetParam().ms), QString::fromUtf8(GetParam().prefix));
  Access::BeginChapterAssemblyProgress(W());
  Access::UpdateChapterAssemblyProgress(W(), GetParam().ms);
  EXPECT_EQ(Bar().Value(), GetParam().finished);
}

// An end belongs to its own chapter: at 400 ms the prefix is still Intro's while that chapter
// already counts as finished. From 401 the second chapter's prefix applies, times past the last
// end keep it, and -1 gives no prefix.
INSTANTIATE_TEST_SUITE_P(Times, ChapterEndsTable,
                         ::testing::Values(PrefixCase{-1, "", 0}, PrefixCase{0, "Intro - ", 0},
                                           PrefixCase{399, "Intro - ", 0}, PrefixCase{400, "Intro - ", 1},
                                           PrefixCase{401, "Chapter 2 - ", 1},
                                           PrefixCase{750, "Chapter 2 - ", 2},
                                           PrefixCase{900, "Chapter 2 - ", 2}));

TEST_F(FinalRun, ZeroLengthChapterAtItsEnd) {
  TwoChapters();
  AddTrack(env.Sources().Child(QStringLiteral("3.wav")), QStringLiteral("Third"));
  // The new track is moved between the two others, so the unmeasured chapter sits at index 1.
  Tracks().move(2, 1);
  // A duration of -1 adds nothing to the running sum, which gives this chapter an end equal to the
  // previous one.
  Tracks()[1].DurationMS = -1;
  Access::BuildChapterTimeline(W());
  ASSERT_EQ(Access::ChapterEndMS(W()), (QList<qint64>{400, 400, 750}));
  // At 400 ms the prefix stays with the first chapter ending there, not with the empty chapter
  // that also ends there.
  EXPECT_EQ(Access::ChapterPrefixForElapsedMS(W(), 400), QStringLiteral("Intro - "));
  Access::BeginChapterAssemblyProgress(W());
  Access::UpdateChapterAssemblyProgress(W(), 400);
  // Both ends at 400 are reached, so two chapters count as finished.
  EXPECT_EQ(Bar().Value(), 2);
}

TEST_F(FinalRun, ProgressCountsChaptersAndNeverGoesDown) {
  TwoChapters();
  Access::BeginChapterAssemblyProgress(W());
  EXPECT_TRUE(Bar().Visible());
  EXPECT_FALSE(Bar().Indeterminate());
  // The bar's maximum is the number of chapters, and each reached end adds one.
  EXPECT_EQ(Bar().MaximumValue(), 2);
  EXPECT_EQ(Bar().Value(), 0);
  const struct {
    qint64 ms;
    double value;
  } steps[] = {{401, 1}, {100, 1}, {750, 2}, {300, 2}, {5000, 2}, {-1, 2}};
  for (const auto& step : steps) {
    Access::UpdateChapterAssemblyProgress(W(), step.ms);
    EXPECT_EQ(Bar().Value(), step.value) << step.ms;
  }
  // A busy bar is not counted on.
  Bar().SetIndeterminate(true);
  Bar().SetValue(0);
  Access::UpdateChapterAssemblyProgress(W(), 750);
  EXPECT_EQ(Bar().Value(), 0);
  // Without chapters the bar is busy.
  Access::ChapterEndMS(W()).clear();
  Access::BeginChapterAssemblyProgress(W());
  EXPECT_TRUE(Bar().Indeterminate());
  EXPECT_TRUE(Bar().Visible());
}

// FFmpeg ends its progress lines with a lone CR: each update is a line of its own, logged with
// the prefix of the chapter its time falls in.
TEST_F(FinalRun, OutputBlockLoggedLineByLineWithChapterPrefix) {
  TwoChapters();
  // The converting flag is set for the handler and put back at the end of the test.
  Access::IsConverting(W()) = true;
  // The prefix starts as that of time 0, "Intro - ".
  Access::ChapterLogPrefix(W()) = Access::ChapterPrefixForElapsedMS(W(), 0);
  Access::BeginChapterAssemblyProgress(W());
  platform::ProcessRunner runner;
  // Three progress updates ended by CR alone, then a CR LF, a line with no time, and a line of
  // spaces.
  runner.Start(QStringLiteral("/usr/bin/printf \"size=1kB time=00:00:00.30\\rsize=2kB time=00:00:00.50\\r"
                              "size=3kB time=00:00:00.80\\r\\nStream mapping:\\r\\n  \\n\""));
  ASSERT_TRUE(test_support::WaitUntil([&] { return !runner.IsRunning(); }));
  Access::OnConversionDataAvailable(W(), &runner);
  // Each line takes the prefix of its own time: 300 ms is at or below 400, so Intro; 500 and 800
  // fall in chapter 2. The line with no time keeps the last prefix, and the line of spaces is not
  // logged.
  EXPECT_EQ(Log(), QStringLiteral("Intro - size=1kB time=00:00:00.30\n"
                                  "Chapter 2 - size=2kB time=00:00:00.50\n"
                                  "Chapter 2 - size=3kB time=00:00:00.80\n"
                                  "Chapter 2 - Stream mapping:"));
  // 800 ms passes both ends, 400 and 750.
  EXPECT_EQ(Bar().Value(), 2);

  // A smaller time moves the prefix back; the bar stays. A block of blanks changes nothing.
  runner.Start(QStringLiteral("/usr/bin/printf \"time=00:00:00.10\\r \\r\\n\""));
  ASSERT_TRUE(test_support::WaitUntil([&] { return !runner.IsRunning(); }));
  Access::OnConversionDataAvailable(W(), &runner);
  EXPECT_TRUE(Log().endsWith(QStringLiteral("\nIntro - time=00:00:00.10")));
  EXPECT_EQ(Bar().Value(), 2);
  const QString before = Log();
  runner.Start(QStringLiteral("/usr/bin/printf \" \\r\\n\\t\\n\""));
  ASSERT_TRUE(test_support::WaitUntil([&] { return !runner.IsRunning(); }));
  Access::OnConversionDataAvailable(W(), &runner);
  EXPECT_EQ(Log(), before);
  EXPECT_EQ(Access::ChapterLogPrefix(W()), QStringLiteral("Intro - "));
  Access::IsConverting(W()) = false;
}

TEST_F(FinalRun, CommandNamesProgramListsAndOutput) {
  // A program path with a space must come out quoted as one argument.
  Access::FFmpegPath(W()) = QStringLiteral("/opt/F F/ffmpeg");
  Access::ConcatFile(W()) = env.Temporary().Child(QStringLiteral("concat-1.txt"));
  Access::MetadataFile(W()) = env.Temporary().Child(QStringLiteral("metadata-1.txt"));
  // The output name's double quotes are expected doubled inside the quoted path.
  const platform::FileItem output = env.Root().Child(QStringLiteral("My \"Book\".m4b"));
  const QString command = Access::BuildFFmpegCommand(W(), output);
  EXPECT_EQ(command, QStringLiteral("\"/opt/F F/ffmpeg\" -hide_banner -y -f concat -safe 0 -i \"") +
                         Access::ConcatFile(W()).Path() +
                         QStringLiteral("\" -f ffmetadata -i \"") + Access::MetadataFile(W()).Path() +
                         QStringLiteral("\" -map_metadata 1 -map_chapters 1 -c:a aac -b:a 48k -ar 22050 "
                                        "-ac 1 -vn \"") +
                         env.Root().Path() + QStringLiteral("/My \"\"Book\"\".m4b\""));
  // Splitting the command line undoes the quoting and gives back the exact output path as the last
  // argument.
  EXPECT_EQ(platform::SplitCommandLine(command).last(), output.Path());
}

// Three reduced MP3s made with the window's own command, joined by a real final run.
TEST_F(FinalRun, RealRunGivesBookWithTitleAndChaptersOfTimeline) {
  // With the clock at 100 seconds, the reduced files get the names reduced-N-100.mp3.
  env.SetUnixSeconds(100);
  const QStringList titles = {QStringLiteral("Prologue"), QString(), QStringLiteral("L'été \"deux\"")};
  const double seconds[] = {0.7, 0.5, 0.9};
  for (int n = 1; n <= 3; ++n) {
    const platform::FileItem source = Tone(QStringLiteral("s%1.wav").arg(n), seconds[n - 1], 200 * n);
    const platform::FileItem reduced =
        env.Temporary().Child(QStringLiteral("reduced-%1-100.mp3").arg(n));
    const platform::ProcessResult run =
        platform::RunProcess(Access::BuildReducedMP3Command(W(), source, reduced));
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    AddTrack(source, titles.at(n - 1));
    // The duration is the decoded sample count at 22050 Hz divided by 22.05 samples per
    // millisecond; for example, 15435 samples give 700 ms.
    Tracks().last().DurationMS = qRound64(DecodeMono(reduced.Path(), 22050).size() / 22.05);
    // The reduced files are listed in track order, so that the concat list and the chapters line
    // up.
    Access::ReducedTrackFiles(W()) << reduced;
  }
  Access::ConcatFile(W()) = Access::WriteConcatFile(W());
  Access::MetadataFile(W()) =
      Access::WriteMetadataFile(W(), Access::GenerateMetadataContent(W(), QStringLiteral("Été ü 名")));
  // The timeline is built from the same durations that the metadata file was written from, so the
  // probed chapters can be compared with its ends.
  Access::BuildChapterTimeline(W());
  const QList<qint64> ends = Access::ChapterEndMS(W());

  const platform::ProcessResult run = platform::RunProcess(Access::BuildFFmpegCommand(W(), Output()));
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  const BookInfo book = ProbeBook(Output().Path());
  EXPECT_EQ(book.codec, QStringLiteral("aac"));
  EXPECT_EQ(book.sampleRate, 22050);
  EXPECT_EQ(book.channels, 1);
  // Only the nominal 48k is checked, within a tolerance of 12000 bits per second.
  EXPECT_NEAR(book.bitRate, 48000, 12000);
  EXPECT_EQ(book.title, QStringLiteral("Été ü 名"));
  EXPECT_EQ(book.chapterTitles,
            (QStringList{QStringLiteral("Prologue"), QStringLiteral("Chapter 2"), titles.at(2)}));
  // Each chapter starts where the one before it ended, and the first starts at 0.
  EXPECT_EQ(book.chapterStartMS, (QList<qint64>{0, ends.at(0), ends.at(1)}));
  EXPECT_EQ(book.chapterEndMS, ends);

  Access::CleanupTempFiles(W());
  EXPECT_EQ(TempEntries(), QStringList());
}

}  // namespace
