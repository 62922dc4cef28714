#include <cstdio>

#include "app/gui/app.h"
#include "app/gui/command_line.h"
#include "main_window/win_main.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/process_endings.h"
#include "project/file_types.h"

int main(int argc, char** argv) {
  _EarlyStartup();
  App app(argc, argv);
  const StartOptions options = ParseStartOptions(app.arguments());
  if (options.help || !options.error.isEmpty()) {
    // A refused command line is refused whatever else it asks, --help included.
    const bool refused = !options.error.isEmpty();
    if (refused) std::fprintf(stderr, "%s\n", options.error.toLocal8Bit().constData());
    std::fprintf(refused ? stderr : stdout, "%s\n", StartOptionsHelp().toLocal8Bit().constData());
    return refused ? 2 : 0;
  }
  // A conversion from the command line waits for no one: message boxes go to the error output.
  if (options.convert) platform::UseConsoleDialogs();
  platform::SetUpProcessEndings();
  project::FileTypeGroup1::AllFileTypes();
  _NewAppInstance(app);
  _MakeDefaultView();
  return RunStartOptions(options, *winMainInstance());
}
