#pragma once

#include <QApplication>
#include <QString>

namespace platform {

// The application object. Its notify() is the exception barrier: an exception that escapes an
// event handler or a slot is caught there, written to the debugger output, and the application
// goes on with the next event.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  bool notify(QObject* receiver, QEvent* event) override;
};

// Ends the event loop (and any nested one) with exitCode. Safe to call more than once.
void Quit(int exitCode);

// Closes the windows, so that each ends what it runs, then quits with exitCode.
void CloseWindowsAndQuit(int exitCode);

// The executable's name as the system shows it.
QString ExecutableDisplayName();

}  // namespace platform
