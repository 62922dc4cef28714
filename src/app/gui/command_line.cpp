#include "app/gui/command_line.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

#include "conversion/messages.h"
#include "main_window/win_main.h"
#include "platform/controls/label.h"
#include "platform/core/file_item.h"
#include "platform/gui/application.h"
#include "project/messages.h"

namespace {

const QString kConvertOption = QStringLiteral("--convert");

void WriteLine(FILE* stream, const QString& text) {
  std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

QString StatusOf(winMain& window) {
  return window.StatusLabel() != nullptr ? window.StatusLabel()->Text() : QString();
}

// Quits from the event loop, which may not be running yet.
void QuitSoon(int exitCode) {
  QTimer::singleShot(0, QCoreApplication::instance(), [exitCode] { platform::Quit(exitCode); });
}

void Finish(winMain& window, bool written) {
  WriteLine(written ? stdout : stderr, StatusOf(window));
  QuitSoon(written ? 0 : 1);
}

// Waits for FFmpeg, presses "Create Audiobook" once, then waits for the conversion to end.
void ConvertWhenReady(winMain& window) {
  auto* timer = new QTimer(&window);
  timer->setInterval(100);
  QObject::connect(timer, &QTimer::timeout, &window, [timer, &window, pressed = false]() mutable {
    if (!pressed) {
      if (!window.FFmpegIsReady()) {
        if (!window.FFmpegIsDownloading()) {
          timer->stop();
          Finish(window, false);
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
    Finish(window, StatusOf(window) == conversion::messages::kConversionComplete);
  });
  timer->start();
}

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
      "                  (exit code 0 when the book was written)");
}

void RunStartOptions(const StartOptions& options, winMain& window) {
  if (options.projectFile.isEmpty()) return;
  try {
    const platform::FileItem file(options.projectFile);
    window.OpenSettingsFile(file);
    if (!options.convert) return;
    if (StatusOf(window) != project::messages::SettingsLoadedFrom(file.NativePath())) {
      Finish(window, false);
      return;
    }
  } catch (const std::exception& e) {
    WriteLine(stderr, QString::fromUtf8(e.what()));
    if (options.convert) QuitSoon(1);
    return;
  }
  ConvertWhenReady(window);
}
