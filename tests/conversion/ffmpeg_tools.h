#pragma once

// Real ffmpeg/ffprobe runs for the conversion tests.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "platform/core/command_line.h"

namespace conversion_test {

inline QString ToolPath(const QString& name) {
  return QStandardPaths::findExecutable(name + QString::fromUtf8(platform::kExecutableSuffix));
}

struct RunResult {
  int exitCode = -1;
  QByteArray output;  // Standard output and error together.
};

// Runs a command line the way the application does: split by our tokenizer, no shell.
inline RunResult RunCommandLine(const QString& commandLine) {
  QStringList args = platform::SplitCommandLine(commandLine);
  RunResult result;
  if (args.isEmpty()) return result;
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  const QString program = args.takeFirst();
  process.start(program, args);
  process.closeWriteChannel();
  if (!process.waitForFinished(120000)) return result;
  result.output = process.readAll();
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return result;
}

inline RunResult RunTool(const QString& name, const QStringList& args) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(ToolPath(name), args);
  process.closeWriteChannel();
  RunResult result;
  if (!process.waitForFinished(120000)) return result;
  result.output = process.readAll();
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return result;
}

// Writes a mono sine tone of the given length as an audio file (format from its extension).
inline bool MakeTone(const QString& path, double seconds, int frequency = 440) {
  const QString source = QStringLiteral("sine=frequency=%1:duration=%2")
                             .arg(frequency)
                             .arg(seconds, 0, 'f', 3);
  return RunTool(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source,
                  QStringLiteral("-ac"), QStringLiteral("1"), path})
             .exitCode == 0;
}

}  // namespace conversion_test
