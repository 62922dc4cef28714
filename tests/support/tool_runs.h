#pragma once

// Real programs run by tests: ffmpeg and ffprobe from the system, and command lines run the way
// the application runs them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/core/file_item.h"

namespace test_support {

struct ToolRun {
  bool finished = false;  // Started and ended within the time allowed.
  int exitCode = -1;      // -1 unless it finished normally.
  QByteArray output;
};

enum class ToolOutput {
  Merged,          // Standard output and error together.
  StandardOutput,  // Standard output alone; errors are dropped.
};

// Runs a program with the arguments, without a shell and with no input.
ToolRun RunProgram(const QString& program, const QStringList& arguments,
                   ToolOutput output = ToolOutput::Merged);
// Splits the command line with our tokenizer and runs it as RunProgram does.
ToolRun RunCommandLine(const QString& commandLine);
// Runs the system's copy of a program (e.g. "ffprobe").
ToolRun RunSystemTool(const QString& name, const QStringList& arguments,
                      ToolOutput output = ToolOutput::Merged);

// The system's copy of a program (e.g. "ffmpeg"), found on PATH; empty when missing.
QString SystemProgram(const QString& name);

// Runs the system ffmpeg with the arguments (after "-y -v error"); fails the test on a non-zero
// exit. Example: RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", out}).
void RunFFmpeg(const QStringList& arguments);
// Writes an executable script at `path` that runs the system ffmpeg with the same arguments, but
// plays its input in real time (-re) in the runs whose arguments match the shell pattern (e.g.
// "*concat*"); with ignoreStop it also reads no stop request there.
void WriteRealTimeFFmpeg(const QString& path, const QString& pattern, bool ignoreStop = false);

// A tone of the given length in seconds at a frequency, written to file (format from its
// extension: .wav, .mp3, .aac as ADTS, .m4a ...).
platform::FileItem MakeTone(const platform::FileItem& file, double seconds, int frequency = 440,
                            int sampleRate = 44100, int channels = 1);

}  // namespace test_support
