/*
 * Creates the application object and runs its start-up steps in order. _EarlyStartup sets the
 * scaling policy before the Qt application exists. _NewAppInstance fills in version data, names
 * and icon, then attaches the shared menu bar. _MakeDefaultView opens the main window.
 */
#include "app/gui/app.h"

#include <QGuiApplication>
#include <QIcon>

#include "app/gui/main_menu_bar.h"
#include "main_window/win_main.h"
#include "platform/core/folders.h"

App::App(int& argc, char** argv) : platform::Application(argc, argv) {}

// qobject_cast gives null when there is no instance or it is not an App.
App* TheApp() { return qobject_cast<App*>(QCoreApplication::instance()); }

void _EarlyStartup() {
  // Per-monitor scaling with fractional factors; Qt follows the system palette (dark mode) itself.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void _NewAppInstance(App& app) {
  app.MajorVersion = 1;
  app.MinorVersion = 2;
  app.BugVersion = 0;
  app.NonReleaseVersion = 0;
  app.StageCode = 3;
  app.Copyright = QStringLiteral("Tavrel Software");
  app.Version = QStringLiteral("1.2.0.0");
  app.Description = QString();
  QCoreApplication::setApplicationName(QStringLiteral("Quendrove"));
  QCoreApplication::setOrganizationName(QStringLiteral("Tavrel Software"));
  QCoreApplication::setApplicationVersion(app.Version);
  QGuiApplication::setDesktopFileName(QStringLiteral("quendrove"));
  const platform::FileItem icon = platform::ResourcesFolder().Child(QStringLiteral("quendrove.png"));
  // The icon is set only when the file exists in the resources folder; otherwise Qt keeps its
  // default.
  if (icon.Exists()) QGuiApplication::setWindowIcon(QIcon(icon.Path()));
  // Instance() builds the bar on its first call.
  app.SetMenuBar(MainMenuBar::Instance());
}

void _MakeDefaultView() { winMainInstance(); }
