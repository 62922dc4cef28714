#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class winMain;

// What the command line asks of a start: "Quendrove [--convert] [project.tavrel]".
struct StartOptions {
  QByteArray projectFile;  // The project file to open, byte for byte as given; empty for none.
  bool convert = false;  // Convert the project once FFmpeg is ready, then quit.
  bool help = false;
  QString error;  // Why the command line was refused; empty when it was not.
  // Values of Qt's own -platform and -display options, which are left to Qt.
  QString qtPlatform;
  QString qtDisplay;
};

// main()'s arguments as the system gave them, byte for byte, the program first.
QList<QByteArray> StartArguments(int argc, char** argv);

// Reads the arguments (the program first). Qt's own options (-style NAME, -platform NAME,
// -reverse, ...) are set aside with their values for Qt to take.
StartOptions ParseStartOptions(const QList<QByteArray>& arguments);

// The text shown for --help and after a refused command line.
QString StartOptionsHelp();

// The line of a window started where there is no display.
QString NeedsDisplayLine();

// The variables that say whether and where windows can be shown.
struct StartEnvironment {
  QString display;         // DISPLAY
  QString waylandDisplay;  // WAYLAND_DISPLAY
  QString platform;        // QT_QPA_PLATFORM
  QString sessionType;     // XDG_SESSION_TYPE
};

// This process's values of them.
StartEnvironment ProcessStartEnvironment();

// What a start does before anything graphical exists.
enum class StartAction {
  ShowHelp,     // the usage on the standard output; exit code 0
  Refuse,       // the reason, then the usage, on the error output; exit code 2
  NeedDisplay,  // NeedsDisplayLine() on the error output; exit code 1
  Run,          // make the application and run the options
};

struct StartPlan {
  StartAction action = StartAction::Run;
  // Qt's platforms to try in turn, as QT_QPA_PLATFORM lists them ("xcb;offscreen"); empty to
  // leave the choice to Qt.
  QString platform;
  bool operator==(const StartPlan&) const = default;
};

// Decides the start from the command line and the environment. A refused command line is
// refused whatever else it asks, --help included. Without a display (no DISPLAY, WAYLAND_DISPLAY
// or -display) and without a platform of the user's own (QT_QPA_PLATFORM or -platform), a
// conversion runs on Qt's offscreen platform and the window is not started. With a display and
// no platform of the user's own, a conversion tries the platforms Qt would choose, then offscreen,
// so that a display no server answers does not stop it.
StartPlan PlanStart(const StartOptions& options, const StartEnvironment& environment);

// Writes what the action writes when no application is made and answers its exit code.
int EndWithoutApplication(StartAction action, const StartOptions& options);

// Opens the project file in the main window, runs the event loop and answers the process's exit
// code. With convert, converts the project once FFmpeg is ready and quits: 0 when the whole book
// was written, 1 otherwise (a track of the project could not be loaded: nothing is converted),
// and 128 + the signal's number when a termination signal stopped it. The final status goes to
// the standard output or error output.
int RunStartOptions(const StartOptions& options, winMain& window);
