#include "app/gui/app.h"
#include "project/file_types.h"

int main(int argc, char** argv) {
  _EarlyStartup();
  App app(argc, argv);
  project::FileTypeGroup1::AllFileTypes();
  _NewAppInstance(app);
  _MakeDefaultView();
  return app.exec();
}
