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
    if (!options.error.isEmpty()) std::fprintf(stderr, "%s\n", options.error.toLocal8Bit().constData());
    std::fprintf(options.help ? stdout : stderr, "%s\n", StartOptionsHelp().toLocal8Bit().constData());
    return options.help ? 0 : 2;
  }
  // A conversion from the command line waits for no one: message boxes go to the error output.
  if (options.convert) platform::UseConsoleDialogs();
  platform::SetUpProcessEndings();
  project::FileTypeGroup1::AllFileTypes();
  _NewAppInstance(app);
  _MakeDefaultView();
  RunStartOptions(options, *winMainInstance());
  return app.exec();
}
