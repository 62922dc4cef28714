#include "platform/core/process_runner.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/core/command_line.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Closing waits this long for the process to end after it was asked to terminate.
constexpr int kTerminateGraceMilliseconds = 3000;

struct Invocation {
  QString program;
  QStringList arguments;
};

Invocation ParseCommandLine(const QString& commandLine) {
  QStringList parts = SplitCommandLine(commandLine);
  if (parts.isEmpty() || parts.first().isEmpty()) throw ProcessError(u"Empty command line"_s);
  Invocation invocation;
  invocation.program = parts.takeFirst();
  invocation.arguments = parts;
  if (!invocation.program.contains(u'/')) {
    const QString found = QStandardPaths::findExecutable(invocation.program);
    if (found.isEmpty()) throw ProcessError(u"Program not found: "_s + invocation.program);
    invocation.program = found;
  }
  return invocation;
}

// A child ends with this process: the system kills it when the thread that started it ends, so
// children are started from the application's thread only, which lives as long as the process.
void EndWithThisProcess(QProcess& process) {
  const QCoreApplication* app = QCoreApplication::instance();
  if (app != nullptr && QThread::currentThread() != app->thread()) {
    throw ProcessError(u"Child processes are started from the application's thread only"_s);
  }
  const pid_t parent = ::getpid();
  // Runs in the child before exec: only async-signal-safe calls.
  process.setChildProcessModifier([parent] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the request was made.
    if (::getppid() != parent) ::_exit(127);
  });
}

void StartOrThrow(QProcess& process, const Invocation& invocation) {
  process.setProcessChannelMode(QProcess::MergedChannels);
  EndWithThisProcess(process);
  process.start(invocation.program, invocation.arguments, QIODevice::ReadWrite);
  if (!process.waitForStarted(-1)) {
    throw ProcessError(u"Cannot start "_s + invocation.program + u": "_s + process.errorString());
  }
}

// Exit code of an ended process; a process ended by a signal answers 128 plus the signal,
// as shells do, so it is never 0.
int ExitCodeOf(const QProcess& process) {
  if (process.exitStatus() == QProcess::CrashExit) {
    const int signal = process.exitCode();
    return signal > 0 ? 128 + signal : 128;
  }
  return process.exitCode();
}

}  // namespace

ProcessError::ProcessError(const QString& message) : std::runtime_error(message.toStdString()) {}

ProcessResult RunProcess(const QString& commandLine) {
  const Invocation invocation = ParseCommandLine(commandLine);
  QProcess process;
  StartOrThrow(process, invocation);
  process.closeWriteChannel();
  process.waitForFinished(-1);
  ProcessResult result;
  result.output = QString::fromUtf8(process.readAll());
  result.exitCode = ExitCodeOf(process);
  return result;
}

ProcessRunner::ProcessRunner(QObject* parent) : QObject(parent) {}

ProcessRunner::~ProcessRunner() {
  if (mProcess == nullptr) return;
  mProcess->disconnect(this);
  if (mProcess->state() != QProcess::NotRunning) {
    mProcess->kill();
    mProcess->waitForFinished(-1);
  }
}

void ProcessRunner::Start(const QString& commandLine) {
  if (IsRunning()) throw ProcessError(u"A process of this runner is still running"_s);
  const Invocation invocation = ParseCommandLine(commandLine);
  if (mProcess != nullptr) {
    mProcess->disconnect(this);
    delete mProcess;
  }
  ++mGeneration;
  mCommandLine = commandLine;
  mPending.clear();
  mDecoder = QStringDecoder(QStringDecoder::Utf8);
  mExitCode = -1;
  mFinished = false;
  mAnnouncePosted = false;
  mProcess = new QProcess(this);
  connect(mProcess, &QProcess::readyReadStandardOutput, this, &ProcessRunner::OnReadyRead);
  connect(mProcess, &QProcess::finished, this, &ProcessRunner::OnFinished);
  try {
    StartOrThrow(*mProcess, invocation);
  } catch (...) {
    mProcess->disconnect(this);
    delete mProcess;
    mProcess = nullptr;
    throw;
  }
}

bool ProcessRunner::IsRunning() const {
  return mProcess != nullptr && mProcess->state() != QProcess::NotRunning;
}

QString ProcessRunner::ReadAll() {
  Collect();
  QString text;
  text.swap(mPending);
  return text;
}

bool ProcessRunner::Write(const QString& text) {
  if (!IsRunning()) return false;
  const QByteArray bytes = text.toUtf8();
  return mProcess->write(bytes) == bytes.size();
}

void ProcessRunner::Close() {
  if (!IsRunning()) return;
  mProcess->terminate();
  if (!mProcess->waitForFinished(kTerminateGraceMilliseconds)) {
    mProcess->kill();
    mProcess->waitForFinished(-1);
  }
}

int ProcessRunner::ExitCode() const { return mFinished ? mExitCode : -1; }

void ProcessRunner::Collect() {
  if (mProcess == nullptr) return;
  const QByteArray bytes = mProcess->readAll();
  if (!bytes.isEmpty()) mPending += mDecoder.decode(bytes);
}

// Signals are emitted from the event loop, never from inside QProcess's own signals, so that a
// handler may delete the runner.
void ProcessRunner::OnReadyRead() {
  Collect();
  if (mAnnouncePosted) return;
  mAnnouncePosted = true;
  const quint64 generation = mGeneration;
  QMetaObject::invokeMethod(
      this,
      [this, generation] {
        if (generation != mGeneration) return;
        mAnnouncePosted = false;
        Collect();
        if (!mPending.isEmpty()) emit DataAvailable(this);
      },
      Qt::QueuedConnection);
}

void ProcessRunner::OnFinished() {
  Collect();
  mExitCode = ExitCodeOf(*mProcess);
  mFinished = true;
  const quint64 generation = mGeneration;
  QMetaObject::invokeMethod(
      this,
      [this, generation] {
        if (generation != mGeneration) return;
        const QPointer<ProcessRunner> self(this);
        Collect();
        if (!mPending.isEmpty()) emit DataAvailable(this);
        if (self.isNull() || generation != mGeneration) return;
        emit Completed(this);
      },
      Qt::QueuedConnection);
}

}  // namespace platform
