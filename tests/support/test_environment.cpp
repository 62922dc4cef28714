/*
 * Builds a throwaway folder tree for one test and installs the TestEnvironment object as the
 * platform's folder locations, dialog service, debug sink and clock, so application code under
 * test reads its paths, dialog answers and time from it. The constructor makes the folders, links
 * the system ffmpeg and ffprobe into resources when asked, points downloads at a closed local port
 * and registers the hooks; the destructor clears every hook again. Each hook is a single global
 * slot that destruction empties, so two environments should not be alive at the same time.
 */
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "ffmpeg_setup/download_source.h"

namespace test_support {

namespace {

void MakeFolder(const QString& path) {
  if (!QDir().mkpath(path)) ADD_FAILURE() << "cannot create " << path.toStdString();
}

}  // namespace

TestEnvironment::TestEnvironment(bool withFFmpeg) {
  EXPECT_TRUE(mRoot.isValid());
  const QString root = mRoot.path();
  MakeFolder(root + QStringLiteral("/app/resources"));
  MakeFolder(root + QStringLiteral("/Documents"));
  MakeFolder(root + QStringLiteral("/tmp"));
  MakeFolder(root + QStringLiteral("/sources"));
  // Leaves tmp readable, writable and searchable by its owner alone.
  QFile::setPermissions(root + QStringLiteral("/tmp"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (withFFmpeg) {
    // With withFFmpeg false, resources stays empty. A missing system program is only reported, and
    // QFile::link is then given an empty target; its result is not checked.
    for (const QString& name : {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}) {
      const QString system = SystemProgram(name);
      EXPECT_FALSE(system.isEmpty()) << "no system " << name.toStdString();
      QFile::link(system, root + QStringLiteral("/app/resources/") + name);
    }
  }
  // No test may reach the public download host: an unused local port refuses at once.
  ffmpeg_setup::SetDownloadBaseURLForTesting(QStringLiteral("http://127.0.0.1:9"));
  // Registration comes after the folders exist, so any code reached through the hooks sees the
  // whole tree.
  platform::SetFolderLocationsForTesting(this);
  platform::SetDialogServiceForTesting(this);
  platform::SetDebugSinkForTesting(this);
  platform::SetClockForTesting(this);
}

TestEnvironment::~TestEnvironment() {
  // An empty base URL and a nullptr for each hook undo the constructor's registrations.
  ffmpeg_setup::SetDownloadBaseURLForTesting(QString());
  platform::SetFolderLocationsForTesting(nullptr);
  platform::SetDialogServiceForTesting(nullptr);
  platform::SetDebugSinkForTesting(nullptr);
  platform::SetClockForTesting(nullptr);
}

platform::FileItem TestEnvironment::Root() const { return platform::FileItem(mRoot.path()); }
platform::FileItem TestEnvironment::AppFolder() const { return Root().Child(QStringLiteral("app")); }
platform::FileItem TestEnvironment::Resources() const {
  return AppFolder().Child(QStringLiteral("resources"));
}
platform::FileItem TestEnvironment::Documents() const {
  // After SetNoDocuments this is a null item, and DocumentsFolder passes that same null on to the
  // application.
  return mNoDocuments ? platform::FileItem() : Root().Child(QStringLiteral("Documents"));
}
platform::FileItem TestEnvironment::Temporary() const { return Root().Child(QStringLiteral("tmp")); }
platform::FileItem TestEnvironment::Sources() const { return Root().Child(QStringLiteral("sources")); }
// The data folder is named but never created here, so it is missing until application code makes
// it.
platform::FileItem TestEnvironment::AppData() const { return Root().Child(QStringLiteral("data")); }

// The executable sits in AppFolder, so the resources folder is its sibling.
platform::FileItem TestEnvironment::ExecutableFile() const {
  return AppFolder().Child(QStringLiteral("Quendrove"));
}
platform::FileItem TestEnvironment::ResourcesFolder() const { return Resources(); }
platform::FileItem TestEnvironment::DocumentsFolder() const { return Documents(); }
platform::FileItem TestEnvironment::TemporaryFolder() const { return Temporary(); }
platform::FileItem TestEnvironment::AppDataFolder() const { return AppData(); }
QStringList TestEnvironment::ProgramSearchPath() const { return searchPath; }

platform::FileItem TestEnvironment::ShowOpenDialog(const QString& prompt, const platform::FileType& type,
                                                   const platform::FileItem& startFolder) {
  openPrompts << prompt;
  openStartFolders << startFolder;
  dialogTypes << type;
  // Each call records its inputs and consumes one queued answer; an empty queue gives a null item,
  // which means cancel. dialogTypes is shared with ShowSaveDialog, so it holds the types of both
  // kinds of dialog in call order.
  return openAnswers.isEmpty() ? platform::FileItem() : openAnswers.takeFirst();
}

platform::FileItem TestEnvironment::ShowSaveDialog(const QString& prompt, const QString& suggestedName,
                                                   const platform::FileType& type,
                                                   const platform::FileItem& startFolder) {
  savePrompts << prompt;
  saveStartFolders << startFolder;
  saveSuggestedNames << suggestedName;
  dialogTypes << type;
  return saveAnswers.isEmpty() ? platform::FileItem() : saveAnswers.takeFirst();
}

void TestEnvironment::ShowMessageBox(const QString& text) {
  messageBoxes << text;
  // The text is recorded before the callback runs, so onMessageBox already finds it at the end of
  // messageBoxes.
  if (onMessageBox) onMessageBox(text);
}

bool TestEnvironment::OpenURL(const QString& url) {
  openedUrls << url;
  // Records the URL and reports success without opening anything.
  return true;
}

void TestEnvironment::Write(const QString& text) { debugLines << text; }

qint64 TestEnvironment::UnixSeconds() const {
  // Any set value wins, zero included, because the optional is tested for presence rather than for
  // its value.
  return mSeconds ? *mSeconds : QDateTime::currentSecsSinceEpoch();
}

}  // namespace test_support
