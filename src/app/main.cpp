#include "app/gui/app.h"
#include "platform/gui/process_endings.h"
#include "project/file_types.h"

int main(int argc, char** argv) {
  _EarlyStartup();
  App app(argc, argv);
  platform::SetUpProcessEndings();
  project::FileTypeGroup1::AllFileTypes();
  _NewAppInstance(app);
  _MakeDefaultView();
  return app.exec();
}
