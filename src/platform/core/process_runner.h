#pragma once

#include <QObject>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <stdexcept>

class QProcess;

namespace platform {

// A program that could not be started (not found, not executable, empty command line).
class ProcessError final : public std::runtime_error {
 public:
  explicit ProcessError(const QString& message);
  QString Message() const { return QString::fromUtf8(what()); }
};

struct ProcessResult {
  int exitCode = -1;
  QString output;  // Standard output and error output, merged, decoded as UTF-8.
};

// Runs a command line to its end and answers its exit code and output. The command line is split
// with SplitCommandLine; the first argument is the program (found on PATH when it holds no
// separator), and no shell is involved. Standard input is closed at once. No time limit.
// Throws ProcessError when the program cannot be started. A crashed or killed program gives
// a non-zero exit code.
ProcessResult RunProcess(const QString& commandLine);

// Runs one command line asynchronously. Output (standard output and error output merged) is
// collected as it arrives; DataAvailable and Completed are emitted on the thread of the runner
// (the UI thread), each carrying the runner. All output is announced before Completed.
// Completed is emitted from the event loop, so a handler may drop (delete) the runner.
class ProcessRunner final : public QObject {
  Q_OBJECT

 public:
  explicit ProcessRunner(QObject* parent = nullptr);
  ~ProcessRunner() override;
  ProcessRunner(const ProcessRunner&) = delete;
  ProcessRunner& operator=(const ProcessRunner&) = delete;

  // Starts the command line (split as RunProcess does). Throws ProcessError at once when the
  // program cannot be started or a process of this runner still runs.
  void Start(const QString& commandLine);
  // True from a successful Start until the process has ended.
  bool IsRunning() const;
  // The output received since the last call, decoded as UTF-8; an incomplete multibyte sequence
  // at the end is kept for the next call.
  QString ReadAll();
  // Writes text as UTF-8 to the process's standard input. False when no process runs or the
  // write fails.
  bool Write(const QString& text);
  // Ends the process: asks it to terminate, then kills it if it does not end soon. Waits for it.
  void Close();
  // Exit code of the ended process; non-zero for a crash or kill; -1 before it has ended.
  int ExitCode() const;
  QString CommandLine() const { return mCommandLine; }

 signals:
  void DataAvailable(platform::ProcessRunner* runner);
  void Completed(platform::ProcessRunner* runner);

 private:
  void OnReadyRead();
  void OnFinished();
  void Collect();

  QProcess* mProcess = nullptr;
  QString mCommandLine;
  QString mPending;  // Decoded output not yet read by ReadAll.
  QStringDecoder mDecoder{QStringDecoder::Utf8};
  int mExitCode = -1;
  bool mFinished = false;
  bool mAnnouncePosted = false;
  quint64 mGeneration = 0;
};

}  // namespace platform
