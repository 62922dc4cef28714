#include <gtest/gtest.h>

#include <QLocale>

#include "conversion/ffmpeg_output.h"

namespace {

using conversion::ExtractElapsedMS;
using conversion::SplitOutputLines;

struct ElapsedCase {
  const char* line;
  qint64 ms;
};

class ExtractElapsedMSTest : public ::testing::TestWithParam<ElapsedCase> {
 protected:
  // Numbers must read the same whatever the user's locale.
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(ExtractElapsedMSTest, ReadsStatusLineTime) {
  EXPECT_EQ(ExtractElapsedMS(QString::fromUtf8(GetParam().line)), GetParam().ms) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtractElapsedMSTest,
    ::testing::Values(
        ElapsedCase{"size=  1kB time=00:01:05.50 bitrate= 64.0kbits/s speed=50x", 65500},
        ElapsedCase{"time=00:00:05", 5000},
        ElapsedCase{"frame=1 time=00:00:05.25", 5250},  // value runs to the end of the line
        ElapsedCase{"TIME=00:00:01.00 x", 1000},        // "time=" in any case
        ElapsedCase{"time=1:2:3", 3723000},             // no width checks
        ElapsedCase{"time=00:61:75.5", 3735500},        // no range checks
        ElapsedCase{"time=00:00:02.5004", 2500},        // rounded to whole ms
        ElapsedCase{"time=10:00:00.00", 36000000},
        ElapsedCase{"size=N/A time=N/A bitrate=N/A", -1},
        ElapsedCase{"Stream #0:0: Audio: mp3, 22050 Hz, mono", -1},
        ElapsedCase{"", -1},
        ElapsedCase{"time= 00:00:01.00", -1},           // blank right after "time="
        ElapsedCase{"time=", -1},
        // Lines cut by a block boundary: read from what arrived.
        ElapsedCase{"size= 1kB time=00:00", -1},
        ElapsedCase{"size= 1kB time=00:00:0", 0},
        ElapsedCase{"size= 1kB time=00:00:", -1},
        ElapsedCase{"size= 1kB time=00:0", -1},
        // Unreadable or negative values carry no time.
        ElapsedCase{"time=-00:00:01.00", -1}, ElapsedCase{"time=00:-1:00", -1},
        ElapsedCase{"time=00:00:-0.5", -1}, ElapsedCase{"time=aa:00:01", -1},
        ElapsedCase{"time=00:00:01,50", -1},            // a comma is no decimal point
        ElapsedCase{"time=00:00:1e3", -1}, ElapsedCase{"time=00:00:inf", -1},
        ElapsedCase{"time=00:00:01.2.3", -1}, ElapsedCase{"time=00:00:00:01", -1},
        ElapsedCase{"time=99999999999999:00:00", -1},   // too large for 64 bits
        ElapsedCase{"time=N/A then time=00:00:01", -1}  // the first "time=" counts
        ));

TEST(SplitOutputLines, EveryLineEndingEndsALine) {
  EXPECT_EQ(SplitOutputLines(QStringLiteral("a\rb\r\nc\nd")),
            (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                         QStringLiteral("d")}));
  EXPECT_EQ(SplitOutputLines(QStringLiteral("  one  \r\r\n\n\r  two\t")),
            (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
  EXPECT_TRUE(SplitOutputLines(QStringLiteral(" \r\n \t\n\r ")).isEmpty());
  EXPECT_TRUE(SplitOutputLines(QString()).isEmpty());
}

TEST(SplitOutputLines, ProgressUpdatesSeparatedByLoneCR) {
  const QStringList lines = SplitOutputLines(
      QStringLiteral("size=0kB time=00:00:00.30 x\rsize=1kB time=00:00:00.50 x\rsize=2kB "
                     "time=00:00:00.90 x"));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(ExtractElapsedMS(lines[0]), 300);
  EXPECT_EQ(ExtractElapsedMS(lines[1]), 500);
  EXPECT_EQ(ExtractElapsedMS(lines[2]), 900);
}

// Only the complete block that ends the run counts; a cut or partial output measures nothing.
TEST(ParseDecodedLengthMS, OutTimeOfTheEndingBlockRoundedToMilliseconds) {
  const struct {
    const char* output;
    qint64 ms;
  } cases[] = {
      {"out_time_us=2132\nprogress=continue\nout_time_us=1234512\nprogress=end\n", 1235},
      {"out_time_us=777143\r\nprogress=end", 777},
      {"bitrate=N/A\r\nout_time_us=777143\r\nspeed=N/A\rprogress=end\r\n", 777},
      {"out_time_us=1500\nprogress=end\n", 2},  // a half rounds up
      {"out_time_us=499\nprogress=end\n", 0},
      {"out_time_us=1000\nout_time_us=N/A\nprogress=end\n", -1},  // the block's last value counts
      {"out_time_us=0\nprogress=end\n", -1},
      {"out_time_us=-5000\nprogress=end\n", -1},
      {"out_time_us=\nprogress=end\n", -1},
      {"frame=0\nout_time=00:00:01.000000\nprogress=end\n", -1},
      {"out_time_us=99999999999999999999999\nprogress=end\n", -1},
      {"", -1},
      // Cut short: no block has ended the run.
      {"out_time_us=1234512\n", -1},
      {"out_time_us=2132\nprogress=continue\nout_time_us=1234512\n", -1},
      {"out_time_us=2132\nprogress=continue\n", -1},
      {"out_time_us=1234512\nprogress=e", -1},
      {"out_time_us=1234512\nprogress=ended\n", -1},
      // The ending block without its own value does not borrow an earlier block's.
      {"out_time_us=2132\nprogress=continue\nprogress=end\n", -1},
      // Error lines after the end change nothing.
      {"out_time_us=3000000\nprogress=end\n[mp3 @ 0x1] error\n", 3000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(conversion::ParseDecodedLengthMS(QString::fromUtf8(c.output)), c.ms) << c.output;
  }
}

}  // namespace
