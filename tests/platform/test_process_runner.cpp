/*
 * Tests the platform process layer by running real programs (printf, python3, ffmpeg, ffprobe,
 * seq, sleep, true). It covers argument quoting, the results of synchronous RunProcess, start
 * failures, and the asynchronous ProcessRunner's signals, reading, writing and closing. It also
 * checks that children die with this process and start only from the application's thread.
 * CommandOf builds every command line by quoting each argument and joining with spaces, and Python
 * builds on it. EventRecorder must be attached before Start, and tests then pump events through
 * WaitUntil until its completed flag is set.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <thread>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/core/events.h"
#include "platform/core/file_item.h"
#include "platform/core/process_runner.h"
#include "support/platform_wait.h"
#include "support/qt_print.h"

using namespace Qt::StringLiterals;
using platform::ProcessRunner;
using platform::QuoteArgument;

namespace {

// Quotes each argument with QuoteArgument and joins them with single spaces, so a list such as
// {seq, 1, 50000} becomes one command line whose words are split back into those three arguments;
// an empty list gives an empty string.
QString CommandOf(const QStringList& arguments) {
  QStringList quoted;
  for (const QString& argument : arguments) quoted << QuoteArgument(argument);
  return quoted.join(u' ');
}

// The script, newlines included, travels as the single argument after -c, so multi-line scripts
// need no escaping by callers.
QString Python(const QString& script) {
  return CommandOf({u"python3"_s, u"-c"_s, script});
}

// Runs the runner's event-driven life to its end, recording the order of its signals.
struct EventRecorder {
  // Names of the handled signals ("data" or "completed") in the order they arrived.
  QStringList order;
  // Everything read inside the data handlers, concatenated.
  QString output;
  // Set by the Completed handler; WaitUntil loops poll it.
  bool completed = false;

  // Both handlers use the runner as context object, so they are disconnected when the runner is
  // destroyed; they capture this, so the recorder must outlive the runner's events.
  void Attach(ProcessRunner& runner) {
    QObject::connect(&runner, &ProcessRunner::DataAvailable, &runner, [this](ProcessRunner* r) {
      order << u"data"_s;
      // Reading here drains the runner's buffer, which is why a later ReadAll returns an empty
      // string.
      output += r->ReadAll();
    });
    QObject::connect(&runner, &ProcessRunner::Completed, &runner, [this](ProcessRunner*) {
      order << u"completed"_s;
      completed = true;
    });
  }
};

// --- Arguments reach the program unchanged and nothing else runs -----------------------------

class HostileArgumentTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Holds the marker path; the folder and anything created in it are removed with the fixture.
  QTemporaryDir mDir;
};

// Each table entry sits between two fixed neighbours, so quoting that splits, merges or drops
// arguments changes the received list, and entries containing MARKER would create the marker file
// if a shell ran them.
TEST_P(HostileArgumentTest, ReachesProgramAsOneUnchangedArgument) {
  ASSERT_TRUE(mDir.isValid());
  const QString marker = mDir.filePath(u"pwned"_s);
  QString argument = QString::fromUtf8(GetParam());
  argument.replace(u"MARKER"_s, marker);

  // printf writes each argument followed by a NUL byte, so the split below is exact.
  const QStringList sent = {u"before"_s, argument, u"after"_s};
  // printf reuses its format for every remaining argument, so each sent argument is printed
  // followed by one NUL.
  const auto result =
      platform::RunProcess(CommandOf(QStringList{u"/usr/bin/printf"_s, u"%s\\0"_s} + sent));

  EXPECT_EQ(result.exitCode, 0);
  // For sent = {before, x, after}, the output "before\0x\0after\0" splits into four parts, the
  // last one empty.
  QStringList received = result.output.split(QChar(u'\0'));
  ASSERT_EQ(received.takeLast(), QString());  // the text after the last NUL
  EXPECT_EQ(received, sent);
  // Only a touch command run by a shell creates the marker.
  EXPECT_FALSE(QFileInfo::exists(marker)) << "a shell ran part of the argument";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileArgumentTest,
    ::testing::Values("two words", "  padded  ", "", "say \"hi\"", "\"", "\"\"", "$(touch MARKER)",
                      "`touch MARKER`", "x; touch MARKER", "x | touch MARKER", "x && touch MARKER",
                      "line one\nline two", "tab\there", "Grüße – 日本語 🎧", "-leading-dash",
                      "--help", "$HOME ~ * ? [a] {b,c} > out < in", "back\\slash\\",
                      "'single' quotes", "%s %d %n", "C:\\Books\\Intro.mp3"));

// --- Synchronous runs ------------------------------------------------------------------------

class FfmpegFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mDir.isValid()); }

  // A one-second tone in a file whose name needs quoting.
  QString MakeTone() {
    // The spaces and double quotes make the output path a quoting test as well.
    const QString tone = mDir.filePath(u"tone \"A\" 440.mp3"_s);
    // The lavfi sine source makes one second of 440 Hz tone, and -y overwrites without asking on
    // standard input.
    const auto made = platform::RunProcess(
        CommandOf({u"ffmpeg"_s, u"-hide_banner"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                   u"sine=frequency=440:duration=1"_s, tone}));
    // EXPECT rather than ASSERT, because ASSERT cannot return from a function with a result; the
    // tool output is printed on failure.
    EXPECT_EQ(made.exitCode, 0) << made.output.toStdString();
    return tone;
  }

  QTemporaryDir mDir;
};

TEST_F(FfmpegFixture, SynchronousFfprobeMeasuresTone) {
  const QString tone = MakeTone();
  // A literal option string is mixed with quoted words, so the command line must be split into
  // words from one string; csv=p=0 prints the bare duration.
  const auto probe = platform::RunProcess(
      QuoteArgument(u"ffprobe"_s) + u" -v quiet -show_entries format=duration -of csv=p=0 "_s +
      QuoteArgument(tone));
  EXPECT_EQ(probe.exitCode, 0);
  bool ok = false;
  const double seconds = probe.output.trimmed().toDouble(&ok);
  ASSERT_TRUE(ok) << probe.output.toStdString();
  EXPECT_NEAR(seconds, 1.0, 0.1);
}

TEST(RunProcess, MergesErrorOutputAndPassesExitCode) {
  // Standard output is flushed before the error text is written, so the merged output has a fixed
  // order.
  const auto result = platform::RunProcess(
      Python(u"import sys; sys.stdout.write('to-out\\n'); sys.stdout.flush(); "
             "sys.stderr.write('to-err\\n'); sys.exit(3)"_s));
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.output, u"to-out\nto-err\n"_s);
}

TEST(RunProcess, ClosesStandardInputSoReadersDoNotHang) {
  // With standard input left open, read() would block forever; a closed input reads as empty, so 0
  // is printed.
  const auto result = platform::RunProcess(Python(u"import sys; print(len(sys.stdin.read()))"_s));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output.trimmed(), u"0"_s);
}

TEST(RunProcess, KilledProgramGivesNonZeroExitCode) {
  // The program kills itself with SIGKILL and never exits normally; only a non-zero code is
  // required.
  const auto result =
      platform::RunProcess(Python(u"import os, signal; os.kill(os.getpid(), signal.SIGKILL)"_s));
  EXPECT_NE(result.exitCode, 0);
}

// --- Programs that cannot start -------------------------------------------------------------

class UnstartableTest : public ::testing::TestWithParam<const char*> {};

// Each entry must throw from both RunProcess and Start rather than fail later, and afterwards the
// runner reports not running with exit code -1.
TEST_P(UnstartableTest, FailsAtOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString plainFile = dir.filePath(u"not-a-program.txt"_s);
  platform::WriteTextFile(platform::FileItem(plainFile), u"text"_s);
  QString commandLine = QString::fromUtf8(GetParam());
  // Replaced by the quoted path of an existing text file, which is not a program.
  commandLine.replace(u"PLAINFILE"_s, QuoteArgument(plainFile));

  EXPECT_THROW(platform::RunProcess(commandLine), platform::ProcessError);
  ProcessRunner runner;
  EXPECT_THROW(runner.Start(commandLine), platform::ProcessError);
  EXPECT_FALSE(runner.IsRunning());
  EXPECT_EQ(runner.ExitCode(), -1);
}

// Cases: unknown program name, missing absolute path, a plain file, an empty line, a blank line,
// and an empty quoted program name.
INSTANTIATE_TEST_SUITE_P(Table, UnstartableTest,
                         ::testing::Values("quendrove-no-such-program --version",
                                           "/nonexistent/folder/ffmpeg -i x", "PLAINFILE", "",
                                           "   ", "\"\" arg"));

// --- Asynchronous runs -----------------------------------------------------------------------

TEST(ProcessRunner, DeliversAllOutputBeforeCompleted) {
  ProcessRunner runner;
  EventRecorder recorder;
  recorder.Attach(runner);
  // Enough output to arrive in several pieces.
  runner.Start(CommandOf({u"seq"_s, u"1"_s, u"50000"_s}));
  EXPECT_TRUE(runner.IsRunning());
  ASSERT_TRUE(test_support::WaitUntil([&] { return recorder.completed; }));

  QString expected;
  // Builds "1\n2\n…50000\n", seq's exact output.
  for (int i = 1; i <= 50000; ++i) expected += QString::number(i) + u'\n';
  EXPECT_EQ(recorder.output, expected);
  // At least one data event plus the completion.
  ASSERT_GE(recorder.order.size(), 2);
  EXPECT_EQ(recorder.order.last(), u"completed"_s);
  // Completed must fire exactly once, and after all data.
  EXPECT_EQ(recorder.order.count(u"completed"_s), 1);
  EXPECT_FALSE(runner.IsRunning());
  EXPECT_EQ(runner.ExitCode(), 0);
  // Nothing is left to read because the data handler drained it all.
  EXPECT_EQ(runner.ReadAll(), QString());
}

TEST(ProcessRunner, PolledReadingKeepsSplitCharactersWhole) {
  // The bytes of "é" and "🎧" arrive in separate writes with pauses between them.
  ProcessRunner runner;
  // The pauses make each write arrive on its own, so ReadAll must keep an incomplete character's
  // bytes until the rest arrives.
  runner.Start(Python(
      u"import sys, time\n"
      "for chunk in (b'a\\xc3', b'\\xa9b\\xf0\\x9f', b'\\x8e', b'\\xa7c'):\n"
      "    sys.stdout.buffer.write(chunk); sys.stdout.flush(); time.sleep(0.2)\n"_s));
  QStringList pieces;
  while (runner.IsRunning()) {
    const QString piece = runner.ReadAll();
    if (!piece.isEmpty()) pieces << piece;
    platform::WaitForEvents(20);
  }
  // Collects what arrived between the last poll and the end.
  pieces << runner.ReadAll();
  EXPECT_EQ(pieces.join(QString()), u"aéb🎧c"_s);
  EXPECT_FALSE(pieces.join(QString()).contains(QChar::ReplacementCharacter));
  // With 0.2 s pauses and 20 ms polls, at least three non-empty pieces show that the output really
  // was split.
  EXPECT_GE(pieces.size(), 3) << "the output did not arrive in pieces";
  EXPECT_EQ(runner.ExitCode(), 0);
}

TEST(ProcessRunner, CompletedHandlerMayDropTheRunner) {
  auto* runner = new ProcessRunner;
  QPointer<ProcessRunner> watch(runner);
  // -2 tells "handler never ran" apart from the runner's -1.
  int exitCode = -2;
  // The handler deletes the runner inside its own Completed signal; the test passes when the
  // QPointer reports the runner gone and the exit code was read first.
  QObject::connect(runner, &ProcessRunner::Completed, runner, [&](ProcessRunner* r) {
    exitCode = r->ExitCode();
    delete r;
  });
  runner->Start(Python(u"import sys; print('bye'); sys.exit(4)"_s));
  ASSERT_TRUE(test_support::WaitUntil([&] { return watch.isNull(); }));
  EXPECT_EQ(exitCode, 4);
}

TEST(ProcessRunner, CloseEndsProgramWithNonZeroCode) {
  ProcessRunner runner;
  EventRecorder recorder;
  recorder.Attach(runner);
  runner.Start(CommandOf({u"sleep"_s, u"60"_s}));
  ASSERT_TRUE(runner.IsRunning());
  // Close is synchronous: the program has ended when it returns, yet Completed is still delivered
  // afterwards through the event loop.
  runner.Close();
  EXPECT_FALSE(runner.IsRunning());
  EXPECT_NE(runner.ExitCode(), 0);
  EXPECT_TRUE(test_support::WaitUntil([&] { return recorder.completed; }));
}

TEST(ProcessRunner, CloseKillsProgramThatIgnoresTerminate) {
  ProcessRunner runner;
  runner.Start(Python(
      u"import signal, sys, time\nsignal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
      "print('ready', flush=True)\ntime.sleep(60)\n"_s));
  // Waiting for "ready" ensures the SIGTERM handler is installed, so Close must go past terminate
  // to end the program.
  ASSERT_TRUE(test_support::WaitUntil([&] { return runner.ReadAll().contains(u"ready"_s); }));
  runner.Close();
  EXPECT_FALSE(runner.IsRunning());
  EXPECT_NE(runner.ExitCode(), 0);
}

TEST(ProcessRunner, WriteReachesStandardInput) {
  ProcessRunner runner;
  runner.Start(Python(u"import sys; line = sys.stdin.readline(); print('got:' + line.strip())"_s));
  // kLineEnding ends the line that readline waits for; Write returns true while the program runs.
  EXPECT_TRUE(runner.Write(u"Grüße"_s + platform::kLineEnding));
  QString output;
  // Output is drained on each pass so none is lost before the end.
  ASSERT_TRUE(test_support::WaitUntil([&] {
    output += runner.ReadAll();
    return !runner.IsRunning();
  }));
  output += runner.ReadAll();
  EXPECT_EQ(output.trimmed(), u"got:Grüße"_s);
  // After the program has ended, Write returns false instead of writing.
  EXPECT_FALSE(runner.Write(u"late"_s)) << "writing to an ended process must fail";
}

// Without a duration the sine source never ends, so only ffmpeg's q command on standard input
// stops it cleanly with code 0.
TEST_F(FfmpegFixture, QuitRequestEndsEndlessEncodingWithExitCodeZero) {
  const QString output = mDir.filePath(u"endless.mp3"_s);
  ProcessRunner runner;
  EventRecorder recorder;
  recorder.Attach(runner);
  runner.Start(CommandOf({u"ffmpeg"_s, u"-hide_banner"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                          u"sine=frequency=440"_s, u"-ac"_s, u"1"_s, output}));
  // Wait until ffmpeg reports that it encodes before asking it to stop.
  ASSERT_TRUE(test_support::WaitUntil([&] { return recorder.output.contains(u"size="_s); }))
      << recorder.output.toStdString();
  ASSERT_TRUE(runner.IsRunning());

  // As the stop request does: written on every pass while the process runs.
  const bool stopped = test_support::WaitUntil([&] {
    // Written only while running, so no write goes to an ended process, and repeated in case
    // ffmpeg misses an earlier one.
    if (runner.IsRunning()) runner.Write(u"q"_s + platform::kLineEnding);
    return recorder.completed;
  });
  // On timeout, Close ends the endless ffmpeg so it does not outlive the test.
  if (!stopped) runner.Close();
  ASSERT_TRUE(stopped);
  EXPECT_EQ(runner.ExitCode(), 0) << recorder.output.toStdString();
  // A non-empty file shows that ffmpeg finished writing before it quit.
  EXPECT_GT(QFileInfo(output).size(), 0);
  EXPECT_EQ(recorder.order.last(), u"completed"_s);
}

TEST(ProcessRunner, RestartAfterCompletionRunsAgain) {
  ProcessRunner runner;
  EventRecorder recorder;
  recorder.Attach(runner);
  runner.Start(Python(u"print('first')"_s));
  ASSERT_TRUE(test_support::WaitUntil([&] { return recorder.completed; }));
  // Clears output and flag but keeps order, so the event history of both runs stays in one list.
  recorder = EventRecorder{recorder.order, QString(), false};
  runner.Start(Python(u"import sys; print('second'); sys.exit(2)"_s));
  // While the second run is active, the previous run's exit code is no longer reported.
  EXPECT_EQ(runner.ExitCode(), -1);
  // Start while a program runs throws and leaves the running one in place.
  EXPECT_THROW(runner.Start(Python(u"print('third')"_s)), platform::ProcessError);
  ASSERT_TRUE(test_support::WaitUntil([&] { return recorder.completed; }));
  EXPECT_EQ(recorder.output.trimmed(), u"second"_s);
  EXPECT_EQ(runner.ExitCode(), 2);
  // CommandLine reports the command of the latest successful Start.
  EXPECT_EQ(runner.CommandLine(), Python(u"import sys; print('second'); sys.exit(2)"_s));
}

// --- Children end with this process ----------------------------------------------------------

// What the child reads back as its parent-death signal (PR_GET_PDEATHSIG).
QString ParentDeathSignalProbe() {
  // prctl option 2 reads the parent-death signal into s; 9 is SIGKILL.
  return Python(
      u"import ctypes; s = ctypes.c_int(); ctypes.CDLL(None).prctl(2, ctypes.byref(s)); print(s.value)"_s);
}

TEST(ChildProcesses, GetKilledWhenThisProcessDies) {
  // Checks both the synchronous and the asynchronous way of starting children.
  EXPECT_EQ(platform::RunProcess(ParentDeathSignalProbe()).output.trimmed(), u"9"_s);
  ProcessRunner runner;
  EventRecorder recorder;
  recorder.Attach(runner);
  runner.Start(ParentDeathSignalProbe());
  ASSERT_TRUE(test_support::WaitUntil([&] { return recorder.completed; }));
  EXPECT_EQ(recorder.output.trimmed(), u"9"_s);
}

// The system kills a child when the thread that started it ends: only the application's thread,
// which lives as long as the process, starts children.
TEST(ChildProcesses, AreNotStartedFromAnotherThread) {
  bool refused = false;
  // RunProcess from a second thread must throw ProcessError; join before checking so refused holds
  // its final value.
  std::thread other([&] {
    try {
      platform::RunProcess(CommandOf({u"true"_s}));
    } catch (const platform::ProcessError&) {
      refused = true;
    }
  });
  other.join();
  EXPECT_TRUE(refused);
}

}  // namespace
