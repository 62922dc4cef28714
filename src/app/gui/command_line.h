#pragma once

#include <QString>
#include <QStringList>

class winMain;

// What the command line asks of a start: "Quendrove [--convert] [project.tavrel]".
struct StartOptions {
  QString projectFile;  // The project file to open, as given; empty for none.
  bool convert = false;  // Convert the project once FFmpeg is ready, then quit.
  bool help = false;
  QString error;  // Why the command line was refused; empty when it was not.
};

// Reads the arguments (the program first).
StartOptions ParseStartOptions(const QStringList& arguments);

// The text shown for --help and after a refused command line.
QString StartOptionsHelp();

// Opens the project file in the main window, runs the event loop and answers the process's exit
// code. With convert, converts the project once FFmpeg is ready and quits: 0 when the whole book
// was written, 1 otherwise (a track of the project could not be loaded: nothing is converted),
// and 128 + the signal's number when a termination signal stopped it. The final status goes to
// the standard output or error output.
int RunStartOptions(const StartOptions& options, winMain& window);
