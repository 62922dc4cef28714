#include "platform/core/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/folders_testing.h"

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

// A file descriptor, closed with its owner.
class OpenFd final {
 public:
  explicit OpenFd(int fd) : mFd(fd) {}
  ~OpenFd() {
    if (mFd >= 0) ::close(mFd);
  }
  OpenFd(const OpenFd&) = delete;
  OpenFd& operator=(const OpenFd&) = delete;

  int Get() const { return mFd; }
  bool IsOpen() const { return mFd >= 0; }

 private:
  int mFd;
};

std::function<void(const QString&)> gSweepCheckedHook;

// Opens the folder name in the open folder parentFd; a link there is not followed.
int OpenFolderAt(int parentFd, const char* name) {
  return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The entries of an open folder, without "." and "..".
std::vector<std::string> EntryNames(int folderFd) {
  std::vector<std::string> names;
  const int own = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // an offset of its own
  if (own < 0) return names;
  DIR* dir = ::fdopendir(own);
  if (dir == nullptr) {
    ::close(own);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

// Empties an open folder but for the entry named keep: sub-folders are opened without following a
// link, emptied the same way and removed; everything else, links included, is unlinked.
void RemoveEntriesAt(int folderFd, std::string_view keep) {
  for (const std::string& name : EntryNames(folderFd)) {
    if (name == keep) continue;
    const OpenFd sub(OpenFolderAt(folderFd, name.c_str()));
    if (sub.IsOpen()) {
      RemoveEntriesAt(sub.Get(), {});
      ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
    } else {
      ::unlinkat(folderFd, name.c_str(), 0);
    }
  }
}

// Removes the leftover folder name in the open folder baseFd when its owner has died: taking its
// lock proves that. All the work goes through the handle opened at the check, so a folder swapped
// for another or for a link afterwards is never what gets emptied.
void RemoveIfStale(int baseFd, const std::string& name) {
  const OpenFd folder(OpenFolderAt(baseFd, name.c_str()));
  struct stat checked {};
  if (!folder.IsOpen() || ::fstat(folder.Get(), &checked) != 0 || !S_ISDIR(checked.st_mode) ||
      checked.st_uid != ::geteuid()) {
    return;
  }
  if (gSweepCheckedHook) gSweepCheckedHook(QFile::decodeName(name.c_str()));
  const QByteArray lockName = QFile::encodeName(kTemporaryFolderLockName);
  struct stat lockInfo {};
  if (::fstatat(folder.Get(), lockName.constData(), &lockInfo, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(lockInfo.st_mode)) {
    return;
  }
  // The handle's entry in /proc reaches this folder whatever stands at its name now, and QLockFile
  // judges the lock the way its owner wrote it.
  QLockFile lock(u"/proc/self/fd/%1/"_s.arg(folder.Get()) + kTemporaryFolderLockName);
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) return;
  RemoveEntriesAt(folder.Get(), lockName.toStdString());
  lock.unlock();
  struct stat now {};
  if (::fstatat(baseFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == checked.st_dev &&
      now.st_ino == checked.st_ino) {
    ::unlinkat(baseFd, name.c_str(), AT_REMOVEDIR);
  }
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
  const OpenFd base(::open(QFile::encodeName(baseFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!base.IsOpen()) return;
  for (const std::string& name : EntryNames(base.Get())) {
    if (kOwnName.match(QFile::decodeName(name.c_str())).hasMatch()) RemoveIfStale(base.Get(), name);
  }
}

void SetSweepCheckedHookForTesting(std::function<void(const QString& name)> hook) {
  gSweepCheckedHook = std::move(hook);
}

void SetFolderLocationsForTesting(const FolderLocations* locations) { gTestLocations = locations; }

}  // namespace platform
