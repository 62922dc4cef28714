#include "platform/core/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const FolderLocations* gTestLocations = nullptr;

const FolderLocations& Locations() {
  static const FolderLocations real;
  return gTestLocations != nullptr ? *gTestLocations : real;
}

// The private temporary folder; removed by its destructor when the process exits.
QTemporaryDir& ProcessTemporaryDir() {
  static QTemporaryDir dir(QDir::tempPath() + u"/quendrove-XXXXXX"_s);
  return dir;
}

}  // namespace

FileItem FolderLocations::ExecutableFile() const {
  const QString path = QCoreApplication::applicationFilePath();
  if (path.isEmpty()) throw IOError(u"The executable's file is unknown"_s);
  return FileItem(path);
}

FileItem FolderLocations::ExecutableFolder() const { return ExecutableFile().Parent(); }

FileItem FolderLocations::ResourcesFolder() const {
  const FileItem beside = ExecutableFolder().Child(u"resources"_s);
  if (beside.IsFolder()) return beside;
  const FileItem prefix = ExecutableFolder().Parent();
  if (prefix.IsNull()) return beside;
  return prefix.Child(u"share"_s).Child(u"quendrove"_s);
}

FileItem FolderLocations::DocumentsFolder() const {
  const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return path.isEmpty() ? FileItem() : FileItem(path);
}

FileItem FolderLocations::AppDataFolder() const {
  const QString path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return path.isEmpty() ? FileItem() : FileItem(path);
}

QStringList FolderLocations::ProgramSearchPath() const {
  return qEnvironmentVariable("PATH").split(QDir::listSeparator());
}

FileItem FolderLocations::TemporaryFolder() const {
  QTemporaryDir& dir = ProcessTemporaryDir();
  if (!dir.isValid()) throw IOError(u"Cannot create the temporary folder: "_s + dir.errorString());
  return FileItem(dir.path());
}

FileItem ExecutableFile() { return Locations().ExecutableFile(); }

FileItem ExecutableFolder() { return Locations().ExecutableFolder(); }

FileItem ResourcesFolder() { return Locations().ResourcesFolder(); }

FileItem DocumentsFolder() { return Locations().DocumentsFolder(); }

FileItem TemporaryFolder() { return Locations().TemporaryFolder(); }

FileItem DialogStartFolder(const QStringList& files) {
  for (const QString& file : files) {
    if (file.isEmpty() || file.contains(QChar(u'\0')) ||
        !QDir::isAbsolutePath(QDir::fromNativeSeparators(file))) {
      continue;
    }
    const FileItem folder = FileItem(file).Parent();
    if (folder.IsFolder()) return folder;
  }
  return DocumentsFolder();
}

FileItem AppDataFolder() { return Locations().AppDataFolder(); }

QStringList ProgramSearchPath() { return Locations().ProgramSearchPath(); }

void SetFolderLocationsForTesting(const FolderLocations* locations) { gTestLocations = locations; }

}  // namespace platform
