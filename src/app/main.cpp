#include "app/gui/app.h"
#include "app/gui/command_line.h"
#include "main_window/win_main.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/process_endings.h"
#include "project/file_types.h"

int main(int argc, char** argv) {
  // The command line is answered before anything graphical starts, so that it needs no display.
  const StartOptions options = ParseStartOptions(StartArguments(argc, argv));
  const StartPlan plan = PlanStart(options, ProcessStartEnvironment());
  if (plan.action != StartAction::Run) return EndWithoutApplication(plan.action, options);
  if (!plan.platform.isEmpty()) qputenv("QT_QPA_PLATFORM", plan.platform.toLocal8Bit());
  _EarlyStartup();
  App app(argc, argv);
  // A conversion from the command line waits for no one: message boxes go to the error output.
  if (options.convert) platform::UseConsoleDialogs();
  platform::SetUpProcessEndings();
  project::FileTypeGroup1::AllFileTypes();
  _NewAppInstance(app);
  _MakeDefaultView();
  return RunStartOptions(options, *winMainInstance());
}
