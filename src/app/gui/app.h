#pragma once

#include <QString>

#include "platform/gui/application.h"

class MainMenuBar;

// The application object: the event loop, the version data and the shared menu bar.
class App final : public platform::Application {
  Q_OBJECT

 public:
  App(int& argc, char** argv);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  qint64 MajorVersion = 0;
  qint64 MinorVersion = 0;
  qint64 BugVersion = 0;
  qint64 NonReleaseVersion = 0;
  qint64 StageCode = 0;
  QString Copyright;
  QString Version;
  QString Description;

  MainMenuBar* MenuBar() const { return mMenuBar; }
  void SetMenuBar(MainMenuBar* bar) { mMenuBar = bar; }

 private:
  MainMenuBar* mMenuBar = nullptr;
};

// The running application object, or null when it is not an App (as in tests).
App* TheApp();

// Start-up steps after the Qt application exists: the file types, the version data and the menu
// bar, then the main window.
void _NewAppInstance(App& app);
void _MakeDefaultView();

// Switches on what must be set before the Qt application is made: per-monitor scaling and the
// system's palette.
void _EarlyStartup();
