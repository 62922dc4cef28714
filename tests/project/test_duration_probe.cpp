/*
 * Tests how a track's duration is measured with ffprobe. It covers parsing ffprobe's text into
 * whole milliseconds, quoting paths, building the command text, finding ffprobe next to ffmpeg,
 * running and logging the probe, and refreshing stored track durations. Pure functions are checked
 * against tables. FetchDurationTest links real ffmpeg and ffprobe into a folder whose name needs
 * quoting. It passes FetchDurationMS a ProbeRunner, which can be swapped for a counting, fake or
 * throwing runner, plus a callback that gathers log lines. The table of checks shows that input
 * checks fail before any run, logging one or two lines without calling the runner.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <stdexcept>
#include <sys/stat.h>

#include "platform/core/command_line.h"
#include "project/duration_probe.h"
#include "support/tool_runs.h"

namespace {

using project::ProbeRun;

// ms is the expected result; -1 stands for no usable duration.
struct ParseCase {
  const char* output;
  qint64 ms;
};

class ParseDurationTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDurationTest, RoundsToTheNearestMillisecond) {
  EXPECT_EQ(project::ParseFFprobeDurationMS(QString::fromUtf8(GetParam().output)), GetParam().ms)
      << GetParam().output;
}

// Rounding is to the nearest millisecond, with a half going up. For example, "1234.567891" is
// 1234567.891 ms and gives 1234568, and "2.9995" is 2999.5 ms and gives 3000. Only the first line
// is read, and text after the number is ignored. "12,5" stops at the comma and gives 12000. Zero
// and negative values give -1, including "-0.0004", as does text with no digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseDurationTest,
    ::testing::Values(
        ParseCase{"12.5", 12'500}, ParseCase{"1234.567891", 1'234'568}, ParseCase{"3600.0004", 3'600'000},
        ParseCase{"0.001", 1}, ParseCase{"0.0004", 0}, ParseCase{"0.0005", 1},  // a half rounds up
        ParseCase{"0.00049999", 0}, ParseCase{"2.9995", 3'000}, ParseCase{"42", 42'000},
        ParseCase{"42.", 42'000}, ParseCase{".5", 500}, ParseCase{"+1.5", 1'500},
        ParseCase{"\r\n  7.25\r\n", 7'250}, ParseCase{"12.5\n13.0", 12'500}, ParseCase{"12.5abc", 12'500},
        ParseCase{"12,5", 12'000}, ParseCase{"0", -1}, ParseCase{"0.000000", -1}, ParseCase{"-3.5", -1},
        ParseCase{"-0.0004", -1}, ParseCase{"N/A", -1}, ParseCase{"words", -1}, ParseCase{"", -1},
        ParseCase{"  \n", -1}, ParseCase{".", -1}, ParseCase{"+", -1},
        ParseCase{"99999999999999999999", -1},  // does not fit in 64 bits
        ParseCase{"9223372036854775", -1}, ParseCase{"9223372036854774.9995", 9'223'372'036'854'775'000},
        ParseCase{"9223372036854.775807", 9'223'372'036'854'776}));

// Both the C locale and Qt's default locale are switched to ones whose decimal point is a comma;
// '.' must still be read as the decimal point.
TEST(ParseDuration, IndependentOfTheLocale) {
  const QLocale previousQt;
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
    std::setlocale(LC_ALL, name);  // may be missing on this machine; Qt's default still changes
    QLocale::setDefault(QLocale(QString::fromUtf8(name).left(5)));
    // This proves the Qt default really changed, so the parse checks below are not passing by
    // accident.
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(project::ParseFFprobeDurationMS(QStringLiteral("12.5")), 12'500) << name;
    EXPECT_EQ(project::ParseFFprobeDurationMS(QStringLiteral("1234.567891")), 1'234'568) << name;
  }
  // Restoring both locales keeps later tests in this process unaffected.
  std::setlocale(LC_ALL, previousC.c_str());
  QLocale::setDefault(previousQt);
}

// The path is wrapped in double quotes and each inner double quote is doubled. Backslashes,
// percent signs and apostrophes pass through unchanged.
TEST(QuotePath, QuotesAndDoublesQuotes) {
  EXPECT_EQ(project::QuotePath(QString()), QStringLiteral("\"\""));
  EXPECT_EQ(project::QuotePath(QStringLiteral("/my books/a b.mp3")), QStringLiteral("\"/my books/a b.mp3\""));
  EXPECT_EQ(project::QuotePath(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
  EXPECT_EQ(project::QuotePath(QStringLiteral("C:\\Books\\%x'")), QStringLiteral("\"C:\\Books\\%x'\""));
}

TEST(UnixTimestampText, PlainDecimalSecondsCutTowardZero) {
  EXPECT_EQ(project::UnixTimestampText(0), QStringLiteral("0"));
  EXPECT_EQ(project::UnixTimestampText(1'000'000'000), QStringLiteral("1000000000"));
  EXPECT_EQ(project::UnixTimestampText(9'999'999'999), QStringLiteral("9999999999"));
  // The current time is bracketed between two readings, so the check holds even when a second
  // boundary passes during the call.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  const QString now = project::UnixTimestampText();
  const qint64 after = QDateTime::currentSecsSinceEpoch();
  EXPECT_EQ(now.size(), 10);
  EXPECT_GE(now.toLongLong(), before);
  EXPECT_LE(now.toLongLong(), after);
}

// The file name holds quotes and a word starting with '-', yet splitting the command gives it back
// as one argument, identical to the input.
TEST(FFprobeCommand, ExactTextThatSplitsIntoTheArguments) {
  const QString ffprobe = QStringLiteral("/opt/ff mpeg/ffprobe");
  const QString file = QStringLiteral("/books/say \"hi\" -i.mp3");
  const QString command = project::BuildFFprobeCommand(ffprobe, file);
  EXPECT_EQ(command, QStringLiteral("\"/opt/ff mpeg/ffprobe\" -v quiet -show_entries "
                                    "format=duration -of csv=p=0 \"/books/say \"\"hi\"\" -i.mp3\""));
  EXPECT_EQ(platform::SplitCommandLine(command),
            (QStringList{ffprobe, QStringLiteral("-v"), QStringLiteral("quiet"),
                         QStringLiteral("-show_entries"), QStringLiteral("format=duration"),
                         QStringLiteral("-of"), QStringLiteral("csv=p=0"), file}));
}

// The last path component is replaced by ffprobe plus the platform's executable suffix. An empty
// path or "/" has no component to replace and gives an empty result.
TEST(FFprobeCandidatePath, BesideFFmpeg) {
  EXPECT_EQ(project::FFprobeCandidatePath(QString()), QString());
  EXPECT_EQ(project::FFprobeCandidatePath(QStringLiteral("/")), QString());
  EXPECT_EQ(project::FFprobeCandidatePath(QStringLiteral("/opt/ffmpeg/ffmpeg")),
            QStringLiteral("/opt/ffmpeg/ffprobe") + QLatin1String(platform::kExecutableSuffix));
  EXPECT_EQ(project::FFprobeCandidatePath(QStringLiteral("/ffmpeg")),
            QStringLiteral("/ffprobe") + QLatin1String(platform::kExecutableSuffix));
}

// Runs a command line the way the application does: split, then started without a shell.
ProbeRun RunCommand(const QString& commandLine) {
  // The first split element is the program, and the rest are its arguments.
  QStringList args = platform::SplitCommandLine(commandLine);
  const QString program = args.takeFirst();
  QProcess process;
  // Merged channels put stderr into the same text that is returned.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, args);
  // A failed start throws. FetchDurationMS logs such exceptions, as
  // RunFailureIsLoggedAfterTheCommand shows.
  if (!process.waitForStarted(-1)) throw std::runtime_error(process.errorString().toStdString());
  // Closing stdin gives the child end-of-file if it reads input. With -1 both waits have no
  // timeout.
  process.closeWriteChannel();
  process.waitForFinished(-1);
  return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

class FetchDurationTest : public ::testing::Test {
 protected:
  // The test is skipped, not failed, when either tool is absent. Links rather than copies place
  // both tools in the quoted folder.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString ffmpeg = test_support::SystemProgram(QStringLiteral("ffmpeg"));
    const QString ffprobe = test_support::SystemProgram(QStringLiteral("ffprobe"));
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) GTEST_SKIP() << "ffmpeg/ffprobe not installed";
    // ffmpeg and ffprobe in a folder whose name needs quoting.
    tools_ = dir_.filePath(QStringLiteral("tools \"x\""));
    ASSERT_TRUE(QDir().mkpath(tools_));
    ASSERT_TRUE(QFile::link(ffmpeg, tools_ + QStringLiteral("/ffmpeg")));
    ASSERT_TRUE(QFile::link(ffprobe, tools_ + QStringLiteral("/ffprobe")));
  }

  // A 2.5 s WAV tone made by ffmpeg itself.
  QString MakeTone(const QString& name) {
    const QString path = dir_.filePath(name);
    // The lavfi sine source makes the 440 Hz, 8000 Hz-sampled tone without an input file. ffprobe
    // then reports 2.500000, which becomes 2500 ms.
    test_support::RunFFmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("sine=frequency=440:sample_rate=8000:duration=2.5"),
                             QStringLiteral("-f"), QStringLiteral("wav"), path});
    return path;
  }

  // RunCommand is the default runner. Every log line FetchDurationMS emits is appended to log_.
  qint64 Fetch(const QString& file, const QString& ffmpegPath, const project::ProbeRunner& run = RunCommand) {
    return project::FetchDurationMS(file, ffmpegPath, run, [this](const QString& line) { log_ << line; });
  }

  // QTemporaryDir removes the folder and everything made in it when the fixture is destroyed.
  QTemporaryDir dir_;
  QString tools_;
  QStringList log_;
};

TEST_F(FetchDurationTest, MeasuresARealFileWithRealFFprobe) {
  const QString tone = MakeTone(QStringLiteral("tone \"1\" 'x'.wav"));
  // The tone's name holds both kinds of quote, and the log must show exactly the built command
  // followed by the exit code and the trimmed result.
  EXPECT_EQ(Fetch(tone, tools_ + QStringLiteral("/ffmpeg")), 2'500);
  ASSERT_EQ(log_.size(), 2);
  EXPECT_EQ(log_[0], QStringLiteral("Running: ") +
                         project::BuildFFprobeCommand(tools_ + QStringLiteral("/ffprobe"), tone));
  EXPECT_EQ(log_[1], QStringLiteral("Exit code: 0, Result: 2.500000"));
}

TEST_F(FetchDurationTest, LinkToAFileIsMeasured) {
  const QString tone = MakeTone(QStringLiteral("tone.wav"));
  const QString link = dir_.filePath(QStringLiteral("link.wav"));
  ASSERT_TRUE(QFile::link(tone, link));
  EXPECT_EQ(Fetch(link, tools_ + QStringLiteral("/ffmpeg")), 2'500);
}

// A file literally named pipe:1 sits in the current folder. The logged command ends with the
// quoted absolute path, so ffprobe is handed a path rather than the bare name.
TEST_F(FetchDurationTest, RelativeNameIsNeverAProtocol) {
  const QString tone = MakeTone(QStringLiteral("pipe:1"));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  const qint64 ms = Fetch(QStringLiteral("pipe:1"), tools_ + QStringLiteral("/ffmpeg"));
  // The working folder is restored before any assertion can leave the test early.
  QDir::setCurrent(previous);
  EXPECT_EQ(ms, 2'500);
  ASSERT_FALSE(log_.isEmpty());
  EXPECT_TRUE(log_[0].endsWith(project::QuotePath(tone))) << log_[0].toStdString();
}

TEST_F(FetchDurationTest, UnreadableFileRunsFFprobeAndGivesMinusOne) {
  const QString bogus = dir_.filePath(QStringLiteral("not audio.mp3"));
  QFile f(bogus);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("this is not audio");
  f.close();
  // A non-audio file is still probed, so two log lines appear, and the result is -1.
  EXPECT_EQ(Fetch(bogus, tools_ + QStringLiteral("/ffmpeg")), -1);
  ASSERT_EQ(log_.size(), 2);
  EXPECT_TRUE(log_[0].startsWith(QStringLiteral("Running: ")));
  EXPECT_TRUE(log_[1].startsWith(QStringLiteral("Exit code: "))) << log_[1].toStdString();
}

// Each case must return -1, log exactly its listed lines, and never call the runner, which the
// shared counter confirms at the end.
TEST_F(FetchDurationTest, ChecksBeforeRunningLogOneLineEach) {
  const QString tone = MakeTone(QStringLiteral("tone.wav"));
  const QString ffmpeg = tools_ + QStringLiteral("/ffmpeg");
  const QString missing = dir_.filePath(QStringLiteral("gone.mp3"));
  int runs = 0;
  const project::ProbeRunner counting = [&runs](const QString& c) {
    ++runs;
    return RunCommand(c);
  };
  struct Case {
    QString file;
    QString ffmpeg;
    QStringList log;
  };
  const QString noProbeFolder = dir_.filePath(QStringLiteral("only ffmpeg"));
  ASSERT_TRUE(QDir().mkpath(noProbeFolder));
  // ffprobe would wait for ever on a FIFO.
  const QString fifo = dir_.filePath(QStringLiteral("fifo.mp3"));
  // Mode 0600 lets only the owner read and write the FIFO.
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString linkToFifo = dir_.filePath(QStringLiteral("link to fifo.mp3"));
  ASSERT_TRUE(QFile::link(fifo, linkToFifo));
  const QString folder = dir_.filePath(QStringLiteral("folder.wav"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString notRegular = QStringLiteral("FetchDurationMS: not a regular file: ");
  // The cases are: a null file, an empty ffmpeg path, a missing file, and a folder without
  // ffprobe, which logs two lines. "/" has no candidate path, so it logs one line. A FIFO, a link
  // to it, a folder named like audio, and /dev/null are each rejected as not a regular file.
  const Case cases[] = {
      {QString(), ffmpeg, {QStringLiteral("FetchDurationMS: file is Nil")}},
      {tone, QString(), {QStringLiteral("FetchDurationMS: mFFmpegPath is empty")}},
      {missing, ffmpeg, {QStringLiteral("FetchDurationMS: file does not exist: ") + missing}},
      {tone,
       noProbeFolder + QStringLiteral("/ffmpeg"),
       {QStringLiteral("ffprobe not found at: ") + noProbeFolder,
        QStringLiteral("FetchDurationMS: ffprobe not found")}},
      {tone, QStringLiteral("/"), {QStringLiteral("FetchDurationMS: ffprobe not found")}},
      {fifo, ffmpeg, {notRegular + fifo}},
      {linkToFifo, ffmpeg, {notRegular + linkToFifo}},
      {folder, ffmpeg, {notRegular + folder}},
      {QStringLiteral("/dev/null"), ffmpeg, {notRegular + QStringLiteral("/dev/null")}},
  };
  for (const Case& c : cases) {
    log_.clear();
    EXPECT_EQ(Fetch(c.file, c.ffmpeg, counting), -1);
    EXPECT_EQ(log_, c.log);
  }
  EXPECT_EQ(runs, 0);
}

// The output is parsed whatever the exit code, and the logged result is trimmed, so " N/A " is
// shown as "N/A".
TEST_F(FetchDurationTest, ExitCodeIsNotExamined) {
  const QString tone = MakeTone(QStringLiteral("tone.wav"));
  const auto fake = [](int code, const char* output) {
    return [code, output](const QString&) { return ProbeRun{code, QString::fromUtf8(output)}; };
  };
  EXPECT_EQ(Fetch(tone, tools_ + QStringLiteral("/ffmpeg"), fake(3, "42.0\n")), 42'000);
  EXPECT_EQ(log_.last(), QStringLiteral("Exit code: 3, Result: 42.0"));
  EXPECT_EQ(Fetch(tone, tools_ + QStringLiteral("/ffmpeg"), fake(-2, " N/A ")), -1);
  EXPECT_EQ(log_.last(), QStringLiteral("Exit code: -2, Result: N/A"));
}

// A throwing runner still leaves the "Running: " line first, followed by the exception's message.
TEST_F(FetchDurationTest, RunFailureIsLoggedAfterTheCommand) {
  const QString tone = MakeTone(QStringLiteral("tone.wav"));
  const project::ProbeRunner failing = [](const QString&) -> ProbeRun {
    throw std::runtime_error("cannot start process");
  };
  EXPECT_EQ(Fetch(tone, tools_ + QStringLiteral("/ffmpeg"), failing), -1);
  ASSERT_EQ(log_.size(), 2);
  EXPECT_TRUE(log_[0].startsWith(QStringLiteral("Running: ")));
  EXPECT_EQ(log_[1], QStringLiteral("FetchDurationMS error: cannot start process"));
}

struct RefreshCase {
  const char* name;
  bool force;
  qint64 fetched;          // what every measurement answers
  QList<qint64> expected;  // durations afterwards, for tracks starting at 0, -1, 5000, 7000
  // measured counts the calls to the fetch callback; changed is the return value of
  // RefreshTrackDurations.
  int measured;
  bool changed;
};

class RefreshDurationsTest : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(RefreshDurationsTest, StoresOnlyValidResults) {
  const RefreshCase& c = GetParam();
  project::AudioTracks tracks;
  const qint64 start[] = {0, -1, 5000, 7000};
  for (int i = 0; i < 4; ++i) {
    tracks.append(project::AudioTrack(QStringLiteral("/t%1.mp3").arg(i), QStringLiteral("t")));
    tracks.last().DurationMS = start[i];
  }
  // This track has no file, so the callback never sees it, and it keeps its default of 0.
  tracks.append(project::AudioTrack());  // no file: never measured
  int measured = 0;
  // The callback checks that it is never handed an empty file name and counts its calls.
  const bool changed = project::RefreshTrackDurations(tracks, c.force, [&](const QString& file) {
    EXPECT_FALSE(file.isEmpty());
    ++measured;
    return c.fetched;
  });
  EXPECT_EQ(changed, c.changed);
  EXPECT_EQ(measured, c.measured);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tracks[i].DurationMS, c.expected[i]) << i;
  EXPECT_EQ(tracks[4].DurationMS, 0);
}

// Without force, only tracks at 0 or -1 are measured, which makes two calls. With force, all four
// tracks with files are measured. A result of 0 or -1 is never stored, so known values survive and
// changed stays false.
INSTANTIATE_TEST_SUITE_P(
    Table, RefreshDurationsTest,
    ::testing::Values(RefreshCase{"MissingOnly", false, 900, {900, 900, 5000, 7000}, 2, true},
                      RefreshCase{"MissingFail", false, -1, {0, -1, 5000, 7000}, 2, false},
                      RefreshCase{"MissingZero", false, 0, {0, -1, 5000, 7000}, 2, false},
                      RefreshCase{"ForceAll", true, 900, {900, 900, 900, 900}, 4, true},
                      RefreshCase{"ForceKeepsKnown", true, -1, {0, -1, 5000, 7000}, 4, false}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

}  // namespace
