/*
 * Tests how the window measures track durations with ffprobe, which it looks for in the folder of
 * the configured FFmpeg path. DurationTest writes a shell-script ffprobe into a "fake tools"
 * folder under the test root; the script records its arguments and run count and replies with a
 * chosen output and exit code. UseFake then points the window at that folder through Access. The
 * tests cover the parsing and rounding of ffprobe's output, the checks that fail before any
 * process starts, RefreshDurations' choice of tracks to measure, and runs of a real ffprobe on
 * generated tones, including file names a shell would misread. The exact log text is compared
 * throughout.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <memory>
#include <string>

#include "project/window_tools.h"

namespace {

using project_window_test::Access;
using project_window_test::Row;
using project_window_test::WindowFixture;

// The spaces at both ends separate the quoted program and the quoted file in the logged command
// line.
const QString kOptions = QStringLiteral(" -v quiet -show_entries format=duration -of csv=p=0 ");

// The log line of an ffprobe run of the file with the given ffprobe.
QString RunningLine(const QString& ffprobe, const platform::FileItem& file) {
  // Inner quotes are doubled, as QuotePath does, so the name say "hi" is logged as "say ""hi""".
  return QStringLiteral("Running: \"") + ffprobe + u'"' + kOptions + u'"' +
         QString(file.NativePath()).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// An ffprobe stand-in: a shell script beside a fake ffmpeg path that records its arguments and
// runs, prints the text of "output" and exits with the number in "code".
class FakeFFprobe final {
 public:
  // The folder name contains a space, so every run also checks that a path with spaces reaches the
  // tool intact.
  explicit FakeFFprobe(const platform::FileItem& parent)
      : mFolder(parent.Child(QStringLiteral("fake tools"))) {
    mFolder.CreateFolder();
    // Each argument is written NUL-terminated, so Arguments can split them exactly even when a
    // name holds newlines. Each run appends one line to "runs".
    const QString script = QStringLiteral(
        "#!/bin/sh\n"
        "here=$(dirname \"$0\")\n"
        "printf '%s\\0' \"$@\" > \"$here/args\"\n"
        "echo run >> \"$here/runs\"\n"
        "cat \"$here/output\"\n"
        "exit $(cat \"$here/code\")\n");
    Write(QStringLiteral("ffprobe"), script.toUtf8());
    // Owner read, write and execute only; without the execute bit the window could not start the
    // script.
    QFile::setPermissions(Probe().Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Writes the output and code files up front, so the script's cat calls find them even when a
    // test never calls Answer.
    Answer("", 0);
  }

  platform::FileItem Probe() const { return mFolder.Child(QStringLiteral("ffprobe")); }
  // Never run: only its folder matters.
  QString FFmpegPath() const { return mFolder.Child(QStringLiteral("ffmpeg")).NativePath(); }

  void Answer(const QByteArray& output, int code) {
    Write(QStringLiteral("output"), output);
    Write(QStringLiteral("code"), QByteArray::number(code));
  }

  // One line is appended per run, so the line count is the run count; before any run the file is
  // missing and this gives 0.
  int Runs() const {
    QFile f(mFolder.Child(QStringLiteral("runs")).Path());
    return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
  }

  // The arguments of the last run.
  QStringList Arguments() const {
    QFile f(mFolder.Child(QStringLiteral("args")).Path());
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The last argument is NUL-terminated too, so the split leaves an empty final element, which
    // removeLast drops. An empty file becomes one empty element and then an empty list.
    QStringList args = QString::fromUtf8(f.readAll()).split(QChar(u'\0'));
    args.removeLast();
    return args;
  }

 private:
  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(mFolder.Child(name).Path());
    // ASSERT_TRUE in a void function fails the test and returns before the write.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  platform::FileItem mFolder;
};

class DurationTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // Created after the base SetUp, which provides env and its root folder.
    fake = std::make_unique<FakeFFprobe>(env.Root());
  }

  // Sets the window's private path and ready flag directly, since most checks skip probing until
  // FFmpeg is ready.
  void UseFake() {
    Access::FFmpegPath(W()) = fake->FFmpegPath();
    Access::FFmpegReady(W()) = true;
  }

  std::unique_ptr<FakeFFprobe> fake;
};

// --- A fake ffprobe: exit codes and the reading of its output -------------------------------

struct OutputCase {
  const char* name;
  const char* output;
  int code;
  qint64 ms;
  const char* resultLine;
};

class FakeOutputTest : public DurationTest, public ::testing::WithParamInterface<OutputCase> {};

// Each case expects one run with exactly seven arguments, a two-line log, and an unchanged "Ready"
// status.
TEST_P(FakeOutputTest, ReadsTheLeadingNumberWhateverTheExitCode) {
  const OutputCase& c = GetParam();
  UseFake();
  fake->Answer(c.output, c.code);
  const platform::FileItem file = SourceFile(QStringLiteral("book.mp3"));

  EXPECT_EQ(Access::FetchDurationMS(W(), file), c.ms);

  EXPECT_EQ(Log(), RunningLine(fake->Probe().NativePath(), file) + u'\n' + QString::fromUtf8(c.resultLine));
  EXPECT_EQ(fake->Runs(), 1);
  EXPECT_EQ(fake->Arguments(),
            (QStringList{QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-show_entries"),
                         QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                         file.NativePath()}));
  EXPECT_EQ(Status(), QStringLiteral("Ready")) << "probing reports to the log alone";
}

// The leading number is read whatever the exit code and rounded to the nearest millisecond:
// 1234.567891 s is 1234567.891 ms, giving 1'234'568, and 2.9995 s is 2999.5 ms, which rounds up to
// 3'000. Zero, negative or missing numbers give -1, but 0.0004 s, though positive, rounds to 0.
// The logged result is trimmed at both ends while later lines are kept.
INSTANTIATE_TEST_SUITE_P(
    Table, FakeOutputTest,
    ::testing::Values(OutputCase{"NonZeroExitWithNumber", "42.0\n", 3, 42'000, "Exit code: 3, Result: 42.0"},
                      OutputCase{"ZeroExitWithoutNumber", "N/A\n", 0, -1, "Exit code: 0, Result: N/A"},
                      OutputCase{"FailedEmpty", "", 1, -1, "Exit code: 1, Result:"},
                      OutputCase{"Empty", "", 0, -1, "Exit code: 0, Result:"},
                      OutputCase{"Half", "12.5", 0, 12'500, "Exit code: 0, Result: 12.5"},
                      OutputCase{"RoundsUp", "1234.567891\n", 0, 1'234'568,
                                 "Exit code: 0, Result: 1234.567891"},
                      OutputCase{"HalfRoundsUp", "2.9995", 0, 3'000, "Exit code: 0, Result: 2.9995"},
                      OutputCase{"RoundsDown", "3600.0004", 0, 3'600'000, "Exit code: 0, Result: 3600.0004"},
                      OutputCase{"OneMillisecond", "0.001", 0, 1, "Exit code: 0, Result: 0.001"},
                      OutputCase{"BelowHalfAMillisecond", "0.0004", 0, 0, "Exit code: 0, Result: 0.0004"},
                      OutputCase{"Zero", "0", 0, -1, "Exit code: 0, Result: 0"},
                      OutputCase{"ZeroFraction", "0.000000\n", 0, -1, "Exit code: 0, Result: 0.000000"},
                      OutputCase{"Negative", "-3.5", 0, -1, "Exit code: 0, Result: -3.5"},
                      OutputCase{"Words", "words", 2, -1, "Exit code: 2, Result: words"},
                      OutputCase{"LineEndsAround", "\r\n  7.25\r\n", 0, 7'250, "Exit code: 0, Result: 7.25"},
                      OutputCase{"TwoLines", "12.5\nwarning: late\n", 0, 12'500,
                                 "Exit code: 0, Result: 12.5\nwarning: late"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

// German locales write the decimal separator as a comma, so a locale-aware parse would misread
// "1234.567891".
TEST_F(DurationTest, ReadingIsIndependentOfTheLocale) {
  const QLocale previousQt;
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // may be missing here; Qt's default changes anyway
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  UseFake();
  fake->Answer("1234.567891\n", 0);
  AddThroughDialog(SourceFile(QStringLiteral("Kapitel.mp3")));

  // Both locales are restored before the assertions, so a failing ASSERT cannot leave them changed
  // for later tests.
  std::setlocale(LC_ALL, previousC.c_str());
  QLocale::setDefault(previousQt);
  ASSERT_EQ(Tracks().size(), 1);
  EXPECT_EQ(Tracks()[0].DurationMS, 1'234'568);
  // 1'234'568 ms is 1234 s, shown as minutes and seconds, "20:34".
  EXPECT_EQ(Rows()[0][1], QStringLiteral("20:34"));
  EXPECT_EQ(fake->Runs(), 1);
}

// --- Checks made before any process starts ---------------------------------------------------

TEST_F(DurationTest, ChecksBeforeRunningStartNoProcess) {
  const platform::FileItem file = SourceFile(QStringLiteral("book.mp3"));
  const platform::FileItem missing = env.Sources().Child(QStringLiteral("gone \"x\".mp3"));
  const platform::FileItem lonely = env.Root().Child(QStringLiteral("only ffmpeg"));
  lonely.CreateFolder();
  struct Case {
    platform::FileItem file;
    QString ffmpegPath;
    QString log;
  };
  // Each case fails a different check and returns -1 with its own log text. A folder holding only
  // ffmpeg logs two lines, one from the ffprobe lookup and one from FetchDurationMS.
  const Case cases[] = {
      {platform::FileItem(), fake->FFmpegPath(), QStringLiteral("FetchDurationMS: file is Nil")},
      {file, QString(), QStringLiteral("FetchDurationMS: mFFmpegPath is empty")},
      {missing, fake->FFmpegPath(),
       QStringLiteral("FetchDurationMS: file does not exist: ") + missing.NativePath()},
      {file, lonely.Child(QStringLiteral("ffmpeg")).NativePath(),
       QStringLiteral("ffprobe not found at: ") + lonely.NativePath() +
           QStringLiteral("\nFetchDurationMS: ffprobe not found")},
  };
  for (const Case& c : cases) {
    // The log is cleared so that each case's text is compared alone.
    W().LogTextArea()->SetText(QString());
    Access::FFmpegPath(W()) = c.ffmpegPath;
    Access::FFmpegReady(W()) = true;
    EXPECT_EQ(Access::FetchDurationMS(W(), c.file), -1);
    EXPECT_EQ(Log(), c.log);
  }
  // Every check fails before ffprobe could start, so the fake never ran.
  EXPECT_EQ(fake->Runs(), 0);
}

// An empty FFmpeg path gives an empty result without logging, while a folder lacking ffprobe gives
// an empty result and logs that folder.
TEST_F(DurationTest, FFprobeIsLookedForBesideFFmpeg) {
  UseFake();
  EXPECT_EQ(Access::GetFFprobePath(W()), fake->Probe().NativePath());
  Access::FFmpegPath(W()).clear();
  EXPECT_EQ(Access::GetFFprobePath(W()), QString());
  EXPECT_EQ(Log(), QString());
  const platform::FileItem lonely = env.Root().Child(QStringLiteral("only ffmpeg"));
  lonely.CreateFolder();
  Access::FFmpegPath(W()) = lonely.Child(QStringLiteral("ffmpeg")).NativePath();
  EXPECT_EQ(Access::GetFFprobePath(W()), QString());
  EXPECT_EQ(Log(), QStringLiteral("ffprobe not found at: ") + lonely.NativePath());
}

// --- RefreshDurations -------------------------------------------------------------------------

class RefreshTest : public DurationTest {
 protected:
  // Tracks with the given durations, listed, with a row selected.
  void MakeTracks(std::initializer_list<qint64> durations, qint64 selected) {
    // Names the files T1.mp3, T2.mp3 and so on, and lists them with the given row selected.
    int i = 0;
    for (const qint64 ms : durations) {
      const platform::FileItem file = SourceFile(QStringLiteral("T%1.mp3").arg(++i));
      Tracks().append(project::AudioTrack(file.NativePath(), file.DisplayName()));
      Tracks().last().DurationMS = ms;
    }
    Access::RefreshFilesList(W(), selected);
  }

  QList<qint64> Durations() {
    QList<qint64> list;
    for (const project::AudioTrack& t : Tracks()) list << t.DurationMS;
    return list;
  }
};

// With only the path set, neither a normal nor a forced refresh starts ffprobe. TagRows and
// TaggedRows show whether the list was rebuilt, and an unchanged count means it was not.
TEST_F(RefreshTest, DoesNothingUntilFFmpegIsReady) {
  MakeTracks({-1, 0}, 1);
  Access::FFmpegPath(W()) = fake->FFmpegPath();
  fake->Answer("12.5", 0);
  const qint64 tagged = TagRows();
  Access::RefreshDurations(W(), false);
  Access::RefreshDurations(W(), true);
  EXPECT_EQ(fake->Runs(), 0);
  EXPECT_EQ(Durations(), (QList<qint64>{-1, 0}));
  EXPECT_EQ(TaggedRows(), tagged);
  EXPECT_EQ(Log(), QString());
}

// Both -1 and 0 count as missing, so two of the three tracks are probed while 9'000 is kept. The
// list is then rebuilt, dropping every tag, and row 2 stays selected; 12.5 s shows as "00:12".
TEST_F(RefreshTest, MeasuresOnlyMissingDurationsAndRebuildsKeepingTheSelection) {
  MakeTracks({-1, 9'000, 0}, 2);
  UseFake();
  fake->Answer("12.5\n", 0);
  ASSERT_EQ(TagRows(), 3);

  Access::RefreshDurations(W(), false);

  EXPECT_EQ(fake->Runs(), 2);
  EXPECT_EQ(Durations(), (QList<qint64>{12'500, 9'000, 12'500}));
  EXPECT_EQ(TaggedRows(), 0);
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(Rows()[0][1], QStringLiteral("00:12"));
  EXPECT_EQ(Rows()[1][1], QStringLiteral("00:09"));
  EXPECT_EQ(Rows()[2][1], QStringLiteral("00:12"));
}

// With every duration known nothing is probed, and the list is not rebuilt.
TEST_F(RefreshTest, WithEveryDurationKnownNothingRuns) {
  MakeTracks({5'000, 7'000}, 1);
  UseFake();
  fake->Answer("12.5", 0);
  const qint64 tagged = TagRows();
  Access::RefreshDurations(W(), false);
  EXPECT_EQ(fake->Runs(), 0);
  EXPECT_EQ(TaggedRows(), tagged);
  EXPECT_EQ(SelectedRow(), 1);
}

// A forced refresh probes all three tracks each time: 3 runs per refresh, 9 in all. A failed or
// zero result keeps the old value, -1 included, and 61.0 s replaces every value.
TEST_F(RefreshTest, ForceMeasuresAllButKeepsKnownValuesOnFailure) {
  MakeTracks({5'000, -1, 7'000}, 0);
  UseFake();
  fake->Answer("N/A", 1);
  const qint64 tagged = TagRows();
  Access::RefreshDurations(W(), true);
  EXPECT_EQ(fake->Runs(), 3);
  EXPECT_EQ(Durations(), (QList<qint64>{5'000, -1, 7'000}));
  EXPECT_EQ(TaggedRows(), tagged) << "nothing changed, so no rebuild";

  fake->Answer("0.0004", 0);  // rounds to 0: no measurement either
  Access::RefreshDurations(W(), true);
  EXPECT_EQ(Durations(), (QList<qint64>{5'000, -1, 7'000}));

  fake->Answer("61.0", 0);
  Access::RefreshDurations(W(), true);
  EXPECT_EQ(fake->Runs(), 9);
  EXPECT_EQ(Durations(), (QList<qint64>{61'000, 61'000, 61'000}));
  EXPECT_EQ(SelectedRow(), 0);
}

// --- Real ffprobe ----------------------------------------------------------------------------

class RealProbeTest : public DurationTest {
 protected:
  // Switches to the ffmpeg and ffprobe in the test resources, so these tests start a real tool.
  void SetUp() override {
    DurationTest::SetUp();
    UseResourcesFFmpeg();
  }
  QString FFprobe() const { return env.Resources().Child(QStringLiteral("ffprobe")).NativePath(); }
};

struct FormatCase {
  const char* extension;
  qint64 minimum;
  qint64 maximum;
};

class RealFormatTest : public RealProbeTest, public ::testing::WithParamInterface<FormatCase> {};

// The tone is 2.5 s long, yet its row shows "00:02", and the chapter title is the file name
// without its extension. A two-line log means one probe while the file was added.
TEST_P(RealFormatTest, AddingATwoAndAHalfSecondToneMeasuresIt) {
  const platform::FileItem tone = test_support::MakeTone(
      env.Sources().Child(QStringLiteral("Tone 1.") + QString::fromUtf8(GetParam().extension)), 2.5);
  AddThroughDialog(tone);

  ASSERT_EQ(Tracks().size(), 1);
  const qint64 ms = Tracks()[0].DurationMS;
  EXPECT_GE(ms, GetParam().minimum);
  EXPECT_LE(ms, GetParam().maximum);
  EXPECT_EQ(Rows(),
            (std::vector<Row>{{tone.DisplayName(), QStringLiteral("00:02"), QStringLiteral("Tone 1")}}));
  const QStringList log = Log().split(u'\n');
  ASSERT_EQ(log.size(), 2) << "measured once: " << Log().toStdString();
  EXPECT_EQ(log[0], RunningLine(FFprobe(), tone));
  EXPECT_TRUE(log[1].startsWith(QStringLiteral("Exit code: 0, Result: 2."))) << log[1].toStdString();
  EXPECT_EQ(Status(), QStringLiteral("Ready"));
}

// WAV is expected to measure exactly, while MP3 and ADTS AAC get wider ranges.
INSTANTIATE_TEST_SUITE_P(Table, RealFormatTest,
                         ::testing::Values(FormatCase{"wav", 2'500, 2'500},   // exact
                                           FormatCase{"mp3", 2'450, 2'650},   // encoder padding
                                           FormatCase{"aac", 2'400, 2'700}),  // ADTS: estimated
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                           return std::string(info.param.extension);
                         });

// The WAV's duration comes back to the millisecond and is logged with six decimals.
TEST_F(RealProbeTest, WavDurationIsExactToTheMillisecond) {
  const platform::FileItem tone =
      test_support::MakeTone(env.Sources().Child(QStringLiteral("odd.wav")), 1.234, 440, 8000);
  EXPECT_EQ(Access::FetchDurationMS(W(), tone), 1'234);
  EXPECT_EQ(Log().split(u'\n').last(), QStringLiteral("Exit code: 0, Result: 1.234000"));
}

// The text file makes ffprobe exit with 1 and print nothing, and the test expects two such runs.
// The duration stays -1 and the row shows "Pending", while the name ".mp3" leaves an empty chapter
// title.
TEST_F(RealProbeTest, ATextFileNamedMp3IsMeasuredTwiceAndStaysPending) {
  const platform::FileItem text = SourceFile(QStringLiteral(".mp3"), "This is plain text, not audio.\n");
  AddThroughDialog(text);

  ASSERT_EQ(Tracks().size(), 1);
  EXPECT_EQ(Tracks()[0].DurationMS, -1);
  EXPECT_EQ(Rows(), (std::vector<Row>{{QStringLiteral(".mp3"), QStringLiteral("Pending"), QString()}}));
  const QString running = RunningLine(FFprobe(), text);
  EXPECT_EQ(Log(), running + QStringLiteral("\nExit code: 1, Result:\n") + running +
                       QStringLiteral("\nExit code: 1, Result:"));
  EXPECT_EQ(Status(), QStringLiteral("Ready"));
  EXPECT_EQ(SelectedRow(), 0);
}

// File names that a shell or a naive command line would take apart. The same WAV tone is copied
// under each name; every copy must measure 2,500 ms and run nothing else.
class HostileNameTest : public RealProbeTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The tone is generated once for the suite in its own temporary folder, and each case copies it
  // under its own name.
  static void SetUpTestSuite() {
    folder = new QTemporaryDir();
    tone = test_support::MakeTone(platform::FileItem(folder->filePath(QStringLiteral("tone.wav"))), 2.5, 440,
                                  8000);
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static QTemporaryDir* folder;
  static platform::FileItem tone;
};

QTemporaryDir* HostileNameTest::folder = nullptr;
platform::FileItem HostileNameTest::tone;

TEST_P(HostileNameTest, MeasuresTheFileItNames) {
  const platform::FileItem copy = env.Sources().Child(QString::fromUtf8(GetParam()) + QStringLiteral(".wav"));
  ASSERT_TRUE(QFile::copy(tone.Path(), copy.Path()));
  const QString previous = QDir::currentPath();
  // Any shell run on part of the name would create "pwned" in this folder, which the check below
  // looks for.
  ASSERT_TRUE(QDir::setCurrent(env.Sources().Path()));  // where a shell would run "touch pwned"

  const qint64 ms = Access::FetchDurationMS(W(), copy);

  QDir::setCurrent(previous);
  EXPECT_EQ(ms, 2'500);
  EXPECT_FALSE(env.Sources().Child(QStringLiteral("pwned")).Exists()) << "a shell ran part of the name";
  // A name with a newline splits the logged command over two lines, so only the end of the log is
  // compared then.
  if (!copy.NativePath().contains(u'\n')) {
    EXPECT_EQ(Log().split(u'\n').first(), RunningLine(FFprobe(), copy));
  }
  EXPECT_TRUE(Log().endsWith(QStringLiteral("Exit code: 0, Result: 2.500000")));
}

INSTANTIATE_TEST_SUITE_P(Table, HostileNameTest,
                         ::testing::Values("two words", "  padded  ", "say \"hi\"", "\"", "\"\"",
                                           "$(touch pwned)", "`touch pwned`", "x; touch pwned",
                                           "x | touch pwned", "x && touch pwned", "line one\nline two",
                                           "tab\there", "Grüße – 日本語 🎧", "-leading-dash", "--help",
                                           "$HOME ~ * ? [a] {b,c} > out < in", "back\\slash\\",
                                           "'single' quotes", "%s %d %n", "pipe:1", "C:\\Books\\Intro"));

// --- Command-line helpers ---------------------------------------------------------------------

TEST_F(WindowFixture, TimestampFollowsTheClockAndQuotingDoublesQuotes) {
  // The timestamp follows the clock set in env, and two calls at one setting give the same text.
  env.SetUnixSeconds(1'700'000'000);
  EXPECT_EQ(Access::UnixTimestampText(W()), QStringLiteral("1700000000"));
  EXPECT_EQ(Access::UnixTimestampText(W()), QStringLiteral("1700000000"));
  env.SetUnixSeconds(999'999'999);
  EXPECT_EQ(Access::UnixTimestampText(W()), QStringLiteral("999999999"));
  // Quoting wraps the path in double quotes and doubles any inside; an empty path becomes "".
  EXPECT_EQ(Access::QuotePath(W(), QString()), QStringLiteral("\"\""));
  EXPECT_EQ(Access::QuotePath(W(), QStringLiteral("C:\\Books\\say \"hi\".mp3")),
            QStringLiteral("\"C:\\Books\\say \"\"hi\"\".mp3\""));
}

}  // namespace
