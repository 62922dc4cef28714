// A child process for the tests of how the application ends. It sets up its endings as the
// application does and then, as its first argument says:
//   convert <world> <marker>   converts the tones world/sources/*.wav into world/book.m4b with the
//                              FFmpeg of world/app/resources; prints "RUNNING" once the log holds
//                              the marker, and "CLOSING" when the main window starts to close
//   hold-temp                  makes its private temporary folder with a file in it and prints
//                              the folder's path
//   run-sync <command line>    runs the command line synchronously, after printing "RUNNING"
//   run-async <command line>   starts the command line asynchronously and prints "RUNNING"
// Then it runs the event loop and answers its exit code.

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <cstdio>

#include "main_window/win_main.h"
#include "platform/core/folders.h"
#include "platform/core/process_runner.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/process_endings.h"

namespace {

void Say(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
  std::fflush(stdout);
}

// The world's folders; the temporary folder stays the real one of the process.
class WorldFolders final : public platform::FolderLocations {
 public:
  explicit WorldFolders(const QString& world) : mWorld(world) {}
  platform::FileItem ExecutableFile() const override {
    return platform::FileItem(mWorld + QStringLiteral("/app/Quendrove"));
  }
  platform::FileItem DocumentsFolder() const override { return platform::FileItem(mWorld); }

 private:
  QString mWorld;
};

// Answers each open dialog with the next source file; reports message boxes.
class WorldDialogs final : public platform::DialogService {
 public:
  QStringList files;
  platform::FileItem ShowOpenDialog(const QString&, const platform::FileType&, const platform::FileItem&) override {
    return files.isEmpty() ? platform::FileItem() : platform::FileItem(files.takeFirst());
  }
  platform::FileItem ShowSaveDialog(const QString&, const QString&, const platform::FileType&,
                                    const platform::FileItem&) override {
    return {};
  }
  void ShowMessageBox(const QString& text) override { Say(QStringLiteral("MESSAGE ") + text); }
  bool OpenURL(const QString&) override { return false; }
};

class ClosingReporter final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) Say(QStringLiteral("CLOSING"));
    return QObject::eventFilter(watched, event);
  }
};

int Convert(const QString& world, const QString& marker) {
  static const WorldFolders folders(world);
  static WorldDialogs dialogs;
  static ClosingReporter closing;
  platform::SetFolderLocationsForTesting(&folders);
  platform::SetDialogServiceForTesting(&dialogs);

  winMain* window = winMainInstance();
  window->installEventFilter(&closing);
  window->OutputField()->SetText(world + QStringLiteral("/book.m4b"));
  for (const QString& name : QDir(world + QStringLiteral("/sources")).entryList({QStringLiteral("*.wav")})) {
    dialogs.files << world + QStringLiteral("/sources/") + name;
    window->AddButton()->Button()->click();
  }
  QTimer::singleShot(0, window, [window] { window->ConvertButton()->Button()->click(); });
  auto* watch = new QTimer(window);
  QObject::connect(watch, &QTimer::timeout, window, [window, watch, marker] {
    if (!window->LogTextArea()->Text().contains(marker)) return;
    watch->stop();
    Say(QStringLiteral("RUNNING"));
  });
  watch->start(20);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application app(argc, argv);
  platform::SetUpProcessEndings();
  const QStringList args = QCoreApplication::arguments().mid(1);
  const QString mode = args.value(0);
  if (mode == QStringLiteral("convert") && args.size() == 3) return Convert(args.at(1), args.at(2));
  if (mode == QStringLiteral("hold-temp")) {
    const platform::FileItem folder = platform::TemporaryFolder();
    QFile file(folder.Child(QStringLiteral("reduced-1-1.mp3")).Path());
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.close();
    Say(folder.Path());
    return QApplication::exec();
  }
  if (mode == QStringLiteral("run-sync") && args.size() == 2) {
    Say(QStringLiteral("RUNNING"));
    platform::RunProcess(args.at(1));
    return QApplication::exec();
  }
  if (mode == QStringLiteral("run-async") && args.size() == 2) {
    platform::ProcessRunner runner;
    runner.Start(args.at(1));
    Say(QStringLiteral("RUNNING"));
    return QApplication::exec();
  }
  Say(QStringLiteral("unknown arguments"));
  return 2;
}
