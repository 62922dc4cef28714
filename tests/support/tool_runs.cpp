/*
 * Starts real processes for tests: RunProgram is the single place where a QProcess runs, and
 * RunCommandLine, RunSystemTool and RunFFmpeg all go through it. WriteRealTimeFFmpeg and MakeTone
 * build on the system ffmpeg that SystemProgram finds. Every run is synchronous and bounded by a
 * two-minute wait.
 */
#include "support/tool_runs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/core/command_line.h"

namespace test_support {

ToolRun RunProgram(const QString& program, const QStringList& arguments, ToolOutput output) {
  QProcess process;
  if (output == ToolOutput::Merged) {
    process.setProcessChannelMode(QProcess::MergedChannels);
  } else {
    // With StandardOutput, errors go to the null device, so they never mix into run.output.
    process.setStandardErrorFile(QProcess::nullDevice());
  }
  process.start(program, arguments);
  // Closing stdin at once gives the child end of input, so a tool that reads standard input does
  // not wait for it.
  process.closeWriteChannel();
  ToolRun run;
  // 120000 ms is two minutes. On a timeout or a failed start, the run comes back unfinished with
  // exit code -1 and empty output.
  if (!process.waitForFinished(120000)) return run;
  run.finished = true;
  run.output = process.readAllStandardOutput();
  // A crash yields -1 rather than whatever exitCode would report.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return run;
}

ToolRun RunCommandLine(const QString& commandLine) {
  QStringList arguments = platform::SplitCommandLine(commandLine);
  // An empty or blank line splits into nothing and gives a default, unfinished run.
  if (arguments.isEmpty()) return {};
  const QString program = arguments.takeFirst();
  return RunProgram(program, arguments);
}

ToolRun RunSystemTool(const QString& name, const QStringList& arguments, ToolOutput output) {
  return RunProgram(SystemProgram(name), arguments, output);
}

QString SystemProgram(const QString& name) {
  return QStandardPaths::findExecutable(name);
}

// "-y" overwrites existing outputs and "-v error" limits the output to errors, so the merged text
// shown on failure stays short. An ASSERT in this void helper only leaves the helper; the caller
// carries on.
void RunFFmpeg(const QStringList& arguments) {
  const ToolRun run = RunSystemTool(
      QStringLiteral("ffmpeg"),
      QStringList{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")} + arguments);
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
}

void WriteRealTimeFFmpeg(const QString& path, const QString& pattern, bool ignoreStop) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  // With the pattern "*concat*", a run whose arguments contain "concat" becomes REAL -re args, or
  // REAL -nostdin -re args with ignoreStop; every other run passes through unchanged. An empty %3
  // vanishes because it is unquoted in the script.
  file.write(QStringLiteral("#!/bin/sh\nREAL='%1'\ncase \"$*\" in %2) exec \"$REAL\" %3 -re \"$@\";; esac\n"
                            "exec \"$REAL\" \"$@\"\n")
                 .arg(SystemProgram(QStringLiteral("ffmpeg")), pattern,
                      ignoreStop ? QStringLiteral("-nostdin") : QString())
                 .toUtf8());
  file.close();
  // Owner-only execute permission is enough for the test process to run the script.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

platform::FileItem MakeTone(const platform::FileItem& file, double seconds, int frequency, int sampleRate,
                            int channels) {
  QStringList args = {QStringLiteral("-f"),
                      QStringLiteral("lavfi"),
                      QStringLiteral("-i"),
                      QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3")
                          .arg(frequency)
                          .arg(sampleRate)
                          .arg(seconds, 0, 'f', 3),
                      QStringLiteral("-ac"),
                      QString::number(channels)};
  // Only .aac gets an explicit encoder and the ADTS container; for other names ffmpeg picks the
  // format from the extension. Earlier, duration is printed with three decimals: 1.5 s with
  // defaults gives "sine=frequency=440:sample_rate=44100:duration=1.500".
  if (file.Name().endsWith(QStringLiteral(".aac"), Qt::CaseInsensitive)) {
    args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-f") << QStringLiteral("adts");
  }
  args << file.Path();
  RunFFmpeg(args);
  return file;
}

}  // namespace test_support
