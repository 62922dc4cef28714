#include "platform/core/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const FolderLocations* gTestLocations = nullptr;

const FolderLocations& Locations() {
  static const FolderLocations real;
  return gTestLocations != nullptr ? *gTestLocations : real;
}

// The private temporary folder, marked as this process's by a lock that dies with the process.
// Both go when the process exits.
class ProcessTemporaryDir final {
 public:
  ProcessTemporaryDir() : mDir(QDir::tempPath() + u"/"_s + kTemporaryFolderPrefix + u"XXXXXX"_s) {
    if (!mDir.isValid()) return;
    mLock = std::make_unique<QLockFile>(mDir.filePath(kTemporaryFolderLockName));
    mLock->setStaleLockTime(0);
    if (!mLock->tryLock(0)) mLock.reset();
  }
  ~ProcessTemporaryDir() { mLock.reset(); }  // unlocks before the folder is removed
  ProcessTemporaryDir(const ProcessTemporaryDir&) = delete;
  ProcessTemporaryDir& operator=(const ProcessTemporaryDir&) = delete;

  const QTemporaryDir& Dir() const { return mDir; }

 private:
  QTemporaryDir mDir;
  std::unique_ptr<QLockFile> mLock;
};

ProcessTemporaryDir& TheProcessTemporaryDir() {
  static ProcessTemporaryDir dir;
  return dir;
}

// Whether path is a real folder (not a link) of this user.
bool IsOwnFolder(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid();
}

bool IsPlainFile(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Removes a leftover folder whose owner has died: taking its lock proves that. Links inside are
// removed as links, never followed.
void RemoveIfStale(const QString& folder) {
  const QString lockPath = folder + u"/"_s + kTemporaryFolderLockName;
  if (!IsOwnFolder(folder) || !IsPlainFile(lockPath)) return;
  QLockFile lock(lockPath);
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) return;
  QDir dir(folder);
  for (const QFileInfo& entry :
       dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (entry.fileName() == kTemporaryFolderLockName) continue;
    if (entry.isDir() && !entry.isSymLink()) {
      QDir(entry.filePath()).removeRecursively();
    } else {
      QFile::remove(entry.filePath());
    }
  }
  lock.unlock();
  QDir().rmdir(folder);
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
  const QTemporaryDir& dir = TheProcessTemporaryDir().Dir();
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

void RemoveStaleTemporaryFolders(const QString& baseFolder) {
  static const QRegularExpression kOwnName(u"^"_s + QRegularExpression::escape(kTemporaryFolderPrefix) +
                                           u"[A-Za-z0-9]{6}$"_s);
  const QDir base(baseFolder);
  for (const QString& name : base.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    if (kOwnName.match(name).hasMatch()) RemoveIfStale(base.filePath(name));
  }
}

void SetFolderLocationsForTesting(const FolderLocations* locations) { gTestLocations = locations; }

}  // namespace platform
