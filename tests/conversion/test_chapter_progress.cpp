/*
 * Tests how elapsed FFmpeg time maps onto chapters. BuildChapterTimeline turns chapter durations
 * into running end times. ChapterPrefixForElapsedMS and FinishedChapterCount place a time against
 * those ends. ChapterAssemblyProgressStart and ChapterAssemblyProgressRise drive a progress bar
 * that only rises. The last test splits raw FFmpeg output into lines, reads each line's time and
 * picks its chapter, so every status update in one block is placed on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "conversion/chapter_progress.h"
#include "conversion/ffmpeg_output.h"

namespace {

using conversion::ChapterPrefixForElapsedMS;
using conversion::FinishedChapterCount;

TEST(BuildChapterTimeline, RunningSumsOfPositiveDurations) {
  // Durations of 0 and -1 add nothing, so those chapters end where the one before did: 400, 400,
  // 400, then 400+350 = 750. An empty list gives no ends.
  EXPECT_EQ(conversion::BuildChapterTimeline({400, 0, -1, 350}), (QList<qint64>{400, 400, 400, 750}));
  EXPECT_TRUE(conversion::BuildChapterTimeline({}).isEmpty());
}

TEST(ChapterLogPrefix, TrimmedTitleOrChapterNumber) {
  EXPECT_EQ(conversion::ChapterLogPrefix(QStringLiteral("  Intro  "), 1), QStringLiteral("Intro - "));
  // A title that is only whitespace falls back to "Chapter N", using the number passed in.
  EXPECT_EQ(conversion::ChapterLogPrefix(QStringLiteral(" \t"), 2), QStringLiteral("Chapter 2 - "));
}

// One elapsed time with the prefix and finished-chapter count expected for it.
struct ChapterCase {
  qint64 ms;
  const char* prefix;
  qsizetype finished;
};

// Two chapters ending at 400 and 750 ms; the second has a blank title.
class TwoChapters : public ::testing::TestWithParam<ChapterCase> {
 protected:
  const QList<qint64> ends_{400, 750};
  const QStringList titles_{QStringLiteral(" Intro "), QStringLiteral("   ")};
};

TEST_P(TwoChapters, PrefixAndFinishedCount) {
  const ChapterCase& c = GetParam();
  EXPECT_EQ(ChapterPrefixForElapsedMS(c.ms, ends_, titles_), QString::fromUtf8(c.prefix)) << c.ms;
  EXPECT_EQ(FinishedChapterCount(c.ms, ends_), c.finished) << c.ms;
}

// With ends 400 and 750, time 400 is still Intro but Intro already counts as finished. 401 moves
// to the second chapter, whose blank title becomes "Chapter 2 - ". A negative time gives no prefix
// and no finished chapters.
INSTANTIATE_TEST_SUITE_P(
    Table, TwoChapters,
    ::testing::Values(ChapterCase{0, "Intro - ", 0}, ChapterCase{399, "Intro - ", 0},
                      ChapterCase{400, "Intro - ", 1},  // a chapter's end belongs to it
                      ChapterCase{401, "Chapter 2 - ", 1}, ChapterCase{750, "Chapter 2 - ", 2},
                      ChapterCase{900, "Chapter 2 - ", 2},  // beyond the end: the last chapter
                      ChapterCase{-1, "", 0}));

TEST(ChapterPrefixForElapsedMS, ZeroLengthChapter) {
  const QList<qint64> ends{400, 400, 750};
  const QStringList titles{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
  // Chapter B is empty, from 400 to 400. At 400 the prefix is A's, yet A and B both count as
  // finished, and 401 skips straight to C.
  EXPECT_EQ(ChapterPrefixForElapsedMS(400, ends, titles), QStringLiteral("A - "));
  EXPECT_EQ(FinishedChapterCount(400, ends), 2);
  EXPECT_EQ(ChapterPrefixForElapsedMS(401, ends, titles), QStringLiteral("C - "));
}

TEST(ChapterPrefixForElapsedMS, NoChaptersOrMissingTitles) {
  // With no chapter ends there is no prefix, even though a title exists.
  EXPECT_EQ(ChapterPrefixForElapsedMS(0, {}, {QStringLiteral("A")}), QString());
  const QList<qint64> ends{100, 200};
  const QStringList oneTitle{QStringLiteral("A")};
  // 150 falls in the second chapter, which has no title entry, so the prefix is empty rather than
  // "Chapter 2 - ". The test expects "A - " for 300, past the last end.
  EXPECT_EQ(ChapterPrefixForElapsedMS(150, ends, oneTitle), QString());
  EXPECT_EQ(ChapterPrefixForElapsedMS(300, ends, oneTitle), QStringLiteral("A - "));
  EXPECT_EQ(ChapterPrefixForElapsedMS(300, ends, {}), QString());
}

// Applies a series of times to the bar as the window does and records its values.
std::vector<double> Drive(conversion::ProgressBarState bar, const QList<qint64>& ends,
                          const std::vector<qint64>& times) {
  std::vector<double> values;
  for (const qint64 ms : times) {
    // Only a rise that is returned is applied. An empty optional leaves the value alone, so each
    // recorded entry is the bar after that time.
    if (const auto rise = conversion::ChapterAssemblyProgressRise(ms, ends, bar)) bar.value = *rise;
    values.push_back(bar.value);
  }
  return values;
}

TEST(ChapterAssemblyProgress, CountsChaptersAndNeverGoesDown) {
  const QList<qint64> ends{400, 750};
  const auto bar = conversion::ChapterAssemblyProgressStart(ends.size());
  EXPECT_FALSE(bar.indeterminate);
  EXPECT_EQ(bar.maximum, 2);
  EXPECT_EQ(bar.value, 0);
  // Time 0 finishes nothing. 401 finishes chapter 1. 300 and -1 would lower the value, so they
  // change nothing. 750 finishes both, and 5000 stays at 2.
  EXPECT_EQ(Drive(bar, ends, {0, 401, 300, -1, 750, 100, 5000}),
            (std::vector<double>{0, 1, 1, 1, 2, 2, 2}));
}

TEST(ChapterAssemblyProgress, StopsAtMaximumAndLeavesBusyBarAlone) {
  const QList<qint64> ends{100, 200, 300};
  auto bar = conversion::ChapterAssemblyProgressStart(3);
  // Three chapters are finished at 1000 ms, but the value is capped at the changed maximum of 2.
  bar.maximum = 2;  // fewer steps than chapters: the bar stops at its maximum
  EXPECT_EQ(Drive(bar, ends, {1000}), (std::vector<double>{2}));

  // A bar started with no chapters is indeterminate, and its value never moves. Empty ends give no
  // rise either.
  const auto busy = conversion::ChapterAssemblyProgressStart(0);
  EXPECT_TRUE(busy.indeterminate);
  EXPECT_EQ(Drive(busy, ends, {1000}), (std::vector<double>{0}));
  EXPECT_EQ(Drive(conversion::ChapterAssemblyProgressStart(2), {}, {1000}), (std::vector<double>{0}));
}

// Each progress update of a block, split at its lone CRs, carries the chapter its time falls in.
TEST(AssemblyOutput, EachProgressUpdateCarriesItsChapter) {
  const QList<qint64> ends{400, 750, 1000};
  // The third title is a null QString, so its prefix falls back to "Chapter 3 - ".
  const QStringList titles{QStringLiteral("A"), QStringLiteral("B"), QString()};
  // Two lone CRs split three progress updates, then CRLF ends the third. The line of spaces is
  // dropped and the encoder line is trimmed, which leaves four lines.
  const QStringList lines = conversion::SplitOutputLines(
      QStringLiteral("size=0kB time=00:00:00.30 x\rsize=1kB time=00:00:00.50 x\r"
                     "size=2kB time=00:00:00.90 x\r\n  \n[aac @ 0x1] Qavg: 1.0\n"));
  ASSERT_EQ(lines.size(), 4);
  auto prefixOf = [&](const QString& line) {
    const qint64 elapsed = conversion::ExtractElapsedMS(line);
    // Lines without a readable time (-1) get an empty prefix and are never matched to a chapter.
    return elapsed < 0 ? QString() : conversion::ChapterPrefixForElapsedMS(elapsed, ends, titles);
  };
  EXPECT_EQ(prefixOf(lines[0]), QStringLiteral("A - "));
  EXPECT_EQ(prefixOf(lines[1]), QStringLiteral("B - "));
  // 900 ms lies after 750 and up to 1000, so it is in the third chapter.
  EXPECT_EQ(prefixOf(lines[2]), QStringLiteral("Chapter 3 - "));
  EXPECT_EQ(conversion::ExtractElapsedMS(lines[2]), 900);
  EXPECT_EQ(lines[3], QStringLiteral("[aac @ 0x1] Qavg: 1.0"));
  EXPECT_EQ(conversion::ExtractElapsedMS(lines[3]), -1);
  EXPECT_TRUE(prefixOf(lines[3]).isEmpty());
  EXPECT_TRUE(conversion::SplitOutputLines(QStringLiteral(" \r\n ")).isEmpty());
}

}  // namespace
