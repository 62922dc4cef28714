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

const QString kConvertOption = QStringLiteral("--convert");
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
    QObject::connect(timer, &QTimer::timeout, &window, [timer, self, pressed = false]() mutable {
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
        // The reduction runs inside the press and processes events; the timer waits meanwhile.
        timer->stop();
        window.ConvertButton_Pressed(window.ConvertButton());
        timer->start();
        return;
      }
      if (window.ConversionIsRunning()) return;
      timer->stop();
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

}  // namespace

StartOptions ParseStartOptions(const QStringList& arguments) {
  StartOptions options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == kConvertOption) {
      options.convert = true;
    } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
      options.help = true;
    } else if (argument.startsWith(u'-') && argument != QStringLiteral("-")) {
      options.error = QStringLiteral("Unknown option: ") + argument;
      return options;
    } else if (options.projectFile.isEmpty()) {
      options.projectFile = argument;
    } else {
      options.error = QStringLiteral("Only one project file can be opened: ") + argument;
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
      "  --convert       convert the project into its audiobook, then quit\n"
      "                  (exit code 0 when the whole book was written, 1 when it was not,\n"
      "                  128 + the signal's number when a signal stopped it)");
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
  try {
    const platform::FileItem file(options.projectFile);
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
