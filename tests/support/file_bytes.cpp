/*
 * File helpers for tests. Reads and writes by Qt path, plus byte-path variants that use POSIX
 * calls so names that are not valid text still work. The byte-path reads and writes open a
 * descriptor and hand it to QFile. TreeAt walks folders recursively, and CurrentFolderAt returns
 * to the previous folder through a saved descriptor.
 */
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace test_support {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytesAt(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  QFile file;
  // Once open succeeds, AutoCloseHandle makes QFile close the descriptor; only on failure must it
  // be closed here.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  return file.readAll();
}

bool WriteBytesAt(const QByteArray& path, const QByteArray& bytes) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  QFile file;
  if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  // Flushing makes a failure that shows only when the buffer reaches the file still yield false.
  return file.write(bytes) == bytes.size() && file.flush();
}

bool EntryExistsAt(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0;
}

QList<QByteArray> TreeAt(const QByteArray& folder) {
  QList<QByteArray> tree;
  DIR* dir = ::opendir(folder.constData());
  if (dir == nullptr) return tree;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    tree << name;
    struct stat info {};
    // lstat keeps a link to a folder from being entered, so links are listed but never descended;
    // a failed lstat lists the name without descending.
    if (::lstat((folder + '/' + name).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    for (const QByteArray& below : TreeAt(folder + '/' + name)) tree << name + '/' + below;
  }
  ::closedir(dir);
  std::sort(tree.begin(), tree.end());
  return tree;
}

CurrentFolderAt::CurrentFolderAt(const QByteArray& folder)
    : mPrevious(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  EXPECT_EQ(::chdir(folder.constData()), 0) << folder.constData();
}

CurrentFolderAt::~CurrentFolderAt() {
  EXPECT_EQ(::fchdir(mPrevious), 0);
  ::close(mPrevious);
}

QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace test_support
