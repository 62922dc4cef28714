/*
 * Turns termination signals into one call on the application's thread. The handler writes the
 * signal's number as a byte into a pipe, and a QSocketNotifier on the read end runs OnWake from
 * the event loop, which calls the installed action. The first signal sets gSignalled, so any later
 * one takes the default action, and OnWake's own flag runs the action at most once.
 */
#include "platform/gui/process_endings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/core/debug_output.h"
#include "platform/core/folders.h"
#include "platform/gui/application.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

int gWakeRead = -1;
int gWakeWrite = -1;
volatile std::sig_atomic_t gSignalled = 0;
std::function<void(int signal)> gOnFirstSignal;

extern "C" void OnTerminationSignal(int signal) {
  if (gSignalled != 0) {
    // A second signal: the default action, which ends the process, once this handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    return;
  }
  gSignalled = 1;
  // write may change errno, and the interrupted code may be about to read it.
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(gWakeWrite, &byte, 1);
  errno = savedErrno;
}

void OnWake() {
  unsigned char bytes[16];
  int signal = 0;
  ssize_t count = 0;
  // The read end is non-blocking, so the loop drains every byte and stops once the pipe is empty;
  // only the first byte names the signal.
  while ((count = ::read(gWakeRead, bytes, sizeof bytes)) > 0) {
    if (signal == 0) signal = bytes[0];
  }
  static bool handled = false;
  if (handled || signal == 0 || !gOnFirstSignal) return;
  handled = true;
  gOnFirstSignal(signal);
}

// Whether the signal was set to be ignored before this process started (nohup, a background job).
bool IgnoredAtStart(int signal) {
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) != 0) return false;
  // A handler installed with SA_SIGINFO is held in sa_sigaction, so sa_handler is compared only
  // when that flag is absent.
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void InstallTerminationSignals(std::function<void(int signal)> onFirstSignal) {
  gOnFirstSignal = std::move(onFirstSignal);
  if (gWakeRead >= 0) return;
  int fds[2];
  // Close-on-exec keeps the pipe out of child processes, and non-blocking keeps the handler's
  // write from stalling. Without a pipe, no handler is installed.
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    DebugLog(u"InstallTerminationSignals error: no pipe"_s);
    return;
  }
  gWakeRead = fds[0];
  gWakeWrite = fds[1];
  auto* notifier = new QSocketNotifier(gWakeRead, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { OnWake(); });

  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  ::sigemptyset(&action.sa_mask);
  // Interrupted system calls resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int signal : kTerminationSignals) {
    if (!IgnoredAtStart(signal)) ::sigaction(signal, &action, nullptr);
  }
}

void SetUpProcessEndings() {
  InstallTerminationSignals([](int) { CloseWindowsAndQuit(0); });
  RemoveStaleTemporaryFolders(QDir::tempPath());
}

}  // namespace platform
