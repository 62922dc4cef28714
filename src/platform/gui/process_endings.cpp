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
std::function<void()> gOnFirstSignal;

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
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(gWakeWrite, &byte, 1);
  errno = savedErrno;
}

void OnWake() {
  char bytes[16];
  while (::read(gWakeRead, bytes, sizeof bytes) > 0) {
  }
  static bool handled = false;
  if (handled || !gOnFirstSignal) return;
  handled = true;
  gOnFirstSignal();
}

}  // namespace

void InstallTerminationSignals(std::function<void()> onFirstSignal) {
  gOnFirstSignal = std::move(onFirstSignal);
  if (gWakeRead >= 0) return;
  int fds[2];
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
  action.sa_flags = SA_RESTART;
  for (const int signal : kTerminationSignals) ::sigaction(signal, &action, nullptr);
}

void SetUpProcessEndings() {
  InstallTerminationSignals([] { CloseWindowsAndQuit(0); });
  RemoveStaleTemporaryFolders(QDir::tempPath());
}

}  // namespace platform
