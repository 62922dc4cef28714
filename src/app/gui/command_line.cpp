#include "app/gui/command_line.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "conversion/messages.h"
#include "main_window/win_main.h"
#include "platform/controls/label.h"
#include "platform/core/file_item.h"
#include "platform/gui/application.h"
#include "platform/gui/process_endings.h"
#include "project/messages.h"

namespace {

constexpr char kConvertOption[] = "--convert";
const QString kNotConverted =
    QStringLiteral("Not converted: the project names tracks that could not be loaded.");

void WriteLine(FILE* stream, const QString& text) {
  std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

QString StatusOf(winMain& window) {
  return window.StatusLabel() != nullptr ? window.StatusLabel()->Text() : QString();
}

// A conversion asked for on the command line: it ends once, with the first ending decided.
class CommandLineConversion {
 public:
  explicit CommandLineConversion(winMain& window) : mWindow(&window) {}

  // Writes the lines and quits with the code, from the event loop, which may not be running yet.
  void End(int exitCode, const QStringList& lines) {
    if (mDecided) return;
    mDecided = true;
    mExitCode = exitCode;
    for (const QString& line : lines) WriteLine(exitCode == 0 ? stdout : stderr, line);
    QTimer::singleShot(0, QCoreApplication::instance(), [exitCode] { platform::Quit(exitCode); });
  }
  void EndWithStatus(bool written) { End(written ? 0 : 1, {Status()}); }

  // A termination signal takes the window's closing path, which stops FFmpeg, then quits with the
  // shell's code for that signal, unless the book was finished after all.
  void EndOnSignal(int signal) {
    if (mDecided) return;
    mDecided = true;
    const bool converting = mWindow && mWindow->ConversionIsRunning();
    mExitCode = 128 + signal;
    platform::CloseWindowsAndQuit(mExitCode);
    if (Status() == conversion::messages::kConversionComplete) {
      WriteLine(stdout, Status());
      mExitCode = 0;
      return;
    }
    // A stopped conversion shows its stop only once the run has unwound; the text is known now.
    WriteLine(stderr, converting ? conversion::messages::kStoppedByUser : Status());
  }

  bool Decided() const { return mDecided; }
  // The exit code decided; the closing path and the last window's closing also quit the event
  // loop, with 0.
  int ExitCode() const { return mExitCode; }

  // Waits for FFmpeg, presses "Create Audiobook" once, then waits for the conversion to end.
  void ConvertWhenReady(const std::shared_ptr<CommandLineConversion>& self) {
    winMain& window = *mWindow;
    auto* timer = new QTimer(&window);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, &window,
                     [timer, self, pressed = false, before = QString()]() mutable {
      winMain& window = *self->mWindow;
      if (self->Decided()) {
        timer->stop();
        return;
      }
      if (!pressed) {
        if (!window.FFmpegIsReady()) {
          if (!window.FFmpegIsDownloading()) {
            timer->stop();
            self->EndWithStatus(false);
          }
          return;
        }
        pressed = true;
        before = self->Status();
        // The reduction runs inside the press and processes events; the timer waits meanwhile.
        timer->stop();
        window.ConvertButton_Pressed(window.ConvertButton());
        timer->start();
        return;
      }
      if (window.ConversionIsRunning()) return;
      timer->stop();
      // A press refused with a message box, already written out, leaves the status as it was.
      if (self->Status() == before) {
        self->End(1, {});
        return;
      }
      self->EndWithStatus(self->Status() == conversion::messages::kConversionComplete);
    });
    timer->start();
  }

 private:
  QString Status() const { return mWindow ? StatusOf(*mWindow) : QString(); }

  QPointer<winMain> mWindow;
  bool mDecided = false;
  int mExitCode = 1;
};

// Qt's own options, which Qt takes from the command line itself, as "-name" or "--name". Those
// with a value take the next argument; the joined ones also take "-name=value".
struct QtOption {
  const char* name;
  bool value;
  bool joined;
};
constexpr QtOption kQtOptions[] = {
    // QCoreApplication
    {"qmljsdebugger", true, true},
    // QGuiApplication; -geometry, -title and -icon are taken on xcb only
    {"platform", true, false}, {"platformpluginpath", true, false}, {"platformtheme", true, false},
    {"plugin", true, false}, {"qwindowgeometry", true, false}, {"geometry", true, false},
    {"qwindowtitle", true, false}, {"title", true, false}, {"qwindowicon", true, false},
    {"icon", true, false}, {"session", true, false}, {"style", true, true},
    {"reverse", false, false}, {"testability", false, false},
    // QApplication; -qdevel and -qdebug are taken and ignored
    {"stylesheet", true, true}, {"widgetcount", false, false}, {"qdevel", false, false},
    {"qdebug", false, false},
    // the xcb platform
    {"display", true, false}, {"name", true, false}, {"visual", true, false},
    {"nograb", false, false}, {"dograb", false, false},
};

// Sets aside the Qt option at arguments[i] with its value and moves i past them; false for
// another argument.
bool SetAsideQtOption(const QList<QByteArray>& arguments, qsizetype& i, StartOptions& options) {
  const QByteArray& argument = arguments[i];
  const QByteArrayView bare = QByteArrayView(argument).sliced(argument.startsWith("--") ? 2 : 1);
  for (const QtOption& option : kQtOptions) {
    const QByteArrayView name(option.name);
    QByteArray value;
    if (bare == name) {
      if (option.value && i + 1 < arguments.size()) value = arguments[++i];
    } else if (option.joined && bare.startsWith(name) && bare.sliced(name.size()).startsWith('=')) {
      value = bare.sliced(name.size() + 1).toByteArray();
    } else {
      continue;
    }
    // Qt reads these values in the locale's encoding, as they are read here.
    if (name == "platform") options.qtPlatform = QString::fromLocal8Bit(value);
    if (name == "display") options.qtDisplay = QString::fromLocal8Bit(value);
    return true;
  }
  return false;
}

// The platforms Qt 6.4 tries by itself when QT_QPA_PLATFORM is not set: Wayland first where there
// is a Wayland display or session, then its built-in default, xcb.
QString QtsOwnPlatforms(const StartEnvironment& environment) {
  const bool wayland =
      !environment.waylandDisplay.isEmpty() || environment.sessionType == QStringLiteral("wayland");
  return wayland ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
}

}  // namespace

QList<QByteArray> StartArguments(int argc, char** argv) {
  QList<QByteArray> arguments;
  arguments.reserve(argc);
  for (int i = 0; i < argc; ++i) arguments << QByteArray(argv[i]);
  return arguments;
}

StartOptions ParseStartOptions(const QList<QByteArray>& arguments) {
  StartOptions options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QByteArray& argument = arguments[i];
    if (argument == kConvertOption) {
      options.convert = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument.startsWith('-') && argument != "-") {
      if (SetAsideQtOption(arguments, i, options)) continue;
      options.error = QStringLiteral("Unknown option: ") + QString::fromLocal8Bit(argument);
      return options;
    } else if (options.projectFile.isEmpty()) {
      options.projectFile = argument;
    } else {
      options.error =
          QStringLiteral("Only one project file can be opened: ") + QString::fromLocal8Bit(argument);
      return options;
    }
  }
  if (options.convert && options.projectFile.isEmpty() && !options.help) {
    options.error = QStringLiteral("--convert needs a project file");
  }
  return options;
}

QString StartOptionsHelp() {
  return QStringLiteral(
      "Usage: Quendrove [--convert] [PROJECT.tavrel]\n"
      "  PROJECT.tavrel  open this project file\n"
      "  --convert       convert the project into its audiobook, then quit; needs no display\n"
      "                  (exit code 0 when the whole book was written, 1 when it was not,\n"
      "                  128 + the signal's number when a signal stopped it)\n"
      "  -h, --help      show this text\n"
      "Qt's own options, such as -style NAME or -platform NAME, are passed to Qt.");
}

QString NeedsDisplayLine() {
  return QStringLiteral(
      "Quendrove needs a display to show its window; --convert PROJECT.tavrel converts a project "
      "without one.");
}

StartEnvironment ProcessStartEnvironment() {
  return {qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
          qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("XDG_SESSION_TYPE")};
}

StartPlan PlanStart(const StartOptions& options, const StartEnvironment& environment) {
  if (!options.error.isEmpty()) return {StartAction::Refuse, {}};
  if (options.help) return {StartAction::ShowHelp, {}};
  const bool display = !environment.display.isEmpty() || !environment.waylandDisplay.isEmpty() ||
                       !options.qtDisplay.isEmpty();
  const bool ownPlatform = !environment.platform.isEmpty() || !options.qtPlatform.isEmpty();
  if (ownPlatform) return {StartAction::Run, {}};
  if (options.convert) {
    const QString offscreen = QStringLiteral("offscreen");
    return {StartAction::Run, display ? QtsOwnPlatforms(environment) + u';' + offscreen : offscreen};
  }
  return {display ? StartAction::Run : StartAction::NeedDisplay, {}};
}

int EndWithoutApplication(StartAction action, const StartOptions& options) {
  switch (action) {
    case StartAction::ShowHelp:
      WriteLine(stdout, StartOptionsHelp());
      return 0;
    case StartAction::Refuse:
      WriteLine(stderr, options.error);
      WriteLine(stderr, StartOptionsHelp());
      return 2;
    case StartAction::NeedDisplay:
      WriteLine(stderr, NeedsDisplayLine());
      return 1;
    case StartAction::Run:
      break;
  }
  return 1;
}

namespace {

// Opens the project of the command line; with --convert, sets up the conversion in `conversion`.
void OpenStartProject(const StartOptions& options, winMain& window,
                      std::shared_ptr<CommandLineConversion>& conversion) {
  if (options.projectFile.isEmpty()) return;
  if (options.convert) {
    conversion = std::make_shared<CommandLineConversion>(window);
    platform::InstallTerminationSignals([conversion](int signal) { conversion->EndOnSignal(signal); });
  }
  platform::FileItem file;
  try {
    file = platform::FileItem::FromSystemName(options.projectFile);
  } catch (const std::exception& e) {
    // A name that no text names exactly, or a relative one in a folder whose name is not text:
    // nothing is loaded, as another file could be.
    window.ReportStatus(project::messages::UnableToLoadSettings(QString::fromUtf8(e.what())));
    if (conversion) conversion->EndWithStatus(false);
    return;
  }
  try {
    const QStringList leftOut = window.OpenSettingsFile(file);
    if (!conversion) return;
    if (StatusOf(window) != project::messages::SettingsLoadedFrom(file.NativePath())) {
      conversion->EndWithStatus(false);
      return;
    }
    // A book without some of its chapters is not the book the project describes.
    if (!leftOut.isEmpty()) {
      conversion->End(1, leftOut + QStringList{kNotConverted});
      return;
    }
  } catch (const std::exception& e) {
    WriteLine(stderr, QString::fromUtf8(e.what()));
    if (conversion) conversion->End(1, {});
    return;
  }
  conversion->ConvertWhenReady(conversion);
}

}  // namespace

int RunStartOptions(const StartOptions& options, winMain& window) {
  std::shared_ptr<CommandLineConversion> conversion;
  OpenStartProject(options, window, conversion);
  const int loopExitCode = QApplication::exec();
  return conversion ? conversion->ExitCode() : loopExitCode;
}
