/*
 * Provides the application object with its exception barrier, plus the calls that end the run, all
 * working through Qt's single application instance.
 */
#include "platform/gui/application.h"

#include <exception>

#include "platform/core/debug_output.h"
#include "platform/core/folders.h"

using namespace Qt::StringLiterals;

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    DebugLog(u"Unhandled exception: "_s + QString::fromUtf8(e.what()));
  } catch (...) {
    DebugLog(u"Unhandled exception of unknown type"_s);
  }
  // An event whose handler threw is reported to Qt as not handled.
  return false;
}

void Quit(int exitCode) { QCoreApplication::exit(exitCode); }

void CloseWindowsAndQuit(int exitCode) {
  QApplication::closeAllWindows();
  Quit(exitCode);
}

QString ExecutableDisplayName() { return ExecutableFile().DisplayName(); }

}  // namespace platform
