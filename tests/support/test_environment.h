#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "platform/core/clock.h"
#include "platform/core/debug_output.h"
#include "platform/core/file_item.h"
#include "platform/core/folders.h"
#include "platform/gui/dialogs.h"
#include "support/tool_runs.h"

namespace test_support {

// A private world for one test: the executable's folder, its resources folder (with links to the
// system's ffmpeg and ffprobe when asked), a Documents folder and a temporary folder, all under
// one QTemporaryDir. Dialogs, message boxes, URLs and debugger output are answered and recorded
// here; a fixed clock can be set. Everything is restored when the environment is destroyed.
class TestEnvironment final : public platform::FolderLocations,
                              public platform::DialogService,
                              public platform::DebugSink,
                              public platform::Clock {
 public:
  explicit TestEnvironment(bool withFFmpeg = true);
  ~TestEnvironment() override;
  TestEnvironment(const TestEnvironment&) = delete;
  TestEnvironment& operator=(const TestEnvironment&) = delete;

  platform::FileItem Root() const;         // The whole world.
  platform::FileItem AppFolder() const;    // The executable's folder.
  platform::FileItem Resources() const;    // "resources" beside the executable.
  platform::FileItem Documents() const;    // Null after SetNoDocuments().
  platform::FileItem Temporary() const;    // The process's private temporary folder.
  platform::FileItem Sources() const;      // A folder for test input files.
  platform::FileItem AppData() const;      // The user's data folder of the app; not made here.

  void SetNoDocuments() { mNoDocuments = true; }
  // Fixes the clock at seconds; nullopt goes back to the system clock.
  void SetUnixSeconds(std::optional<qint64> seconds) { mSeconds = seconds; }

  // Answers for the next dialogs, taken in order; a null item means cancel. With no answer left,
  // a dialog is cancelled.
  QList<platform::FileItem> openAnswers;
  QList<platform::FileItem> saveAnswers;
  // What was shown.
  QStringList openPrompts;
  QStringList savePrompts;
  QStringList saveSuggestedNames;
  QList<platform::FileItem> openStartFolders;
  QList<platform::FileItem> saveStartFolders;
  QList<platform::FileType> dialogTypes;
  QStringList messageBoxes;
  // Called while a message box is shown, as the modal box would wait.
  std::function<void(const QString&)> onMessageBox;
  QStringList openedUrls;
  QStringList debugLines;
  // The program search path the application sees; empty, so no system FFmpeg is found there.
  QStringList searchPath;

  // FolderLocations
  platform::FileItem ExecutableFile() const override;
  platform::FileItem ResourcesFolder() const override;
  platform::FileItem DocumentsFolder() const override;
  platform::FileItem TemporaryFolder() const override;
  platform::FileItem AppDataFolder() const override;
  QStringList ProgramSearchPath() const override;
  // DialogService
  platform::FileItem ShowOpenDialog(const QString& prompt, const platform::FileType& type,
                                    const platform::FileItem& startFolder) override;
  platform::FileItem ShowSaveDialog(const QString& prompt, const QString& suggestedName,
                                    const platform::FileType& type,
                                    const platform::FileItem& startFolder) override;
  void ShowMessageBox(const QString& text) override;
  bool OpenURL(const QString& url) override;
  // DebugSink
  void Write(const QString& text) override;
  // Clock
  qint64 UnixSeconds() const override;

 private:
  QTemporaryDir mRoot;
  bool mNoDocuments = false;
  std::optional<qint64> mSeconds;
};

}  // namespace test_support
