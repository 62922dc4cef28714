#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

namespace test_support {

// The whole content of a file; empty when it cannot be read.
QByteArray ReadBytes(const QString& path);
// Creates or replaces the file with the bytes; answers whether all of them were written.
bool WriteBytes(const QString& path, const QByteArray& bytes);
// The same for a path in the bytes the system sees, which may name what no text can.
QByteArray ReadBytesAt(const QByteArray& path);
bool WriteBytesAt(const QByteArray& path, const QByteArray& bytes);
// Whether anything (a link too, even one that leads nowhere) is at the path.
bool EntryExistsAt(const QByteArray& path);
// Every entry below a folder, links not followed, as paths relative to it in bytes, sorted.
QList<QByteArray> TreeAt(const QByteArray& folder);
// The names of every entry of a folder, hidden ones included, in name order without regard to case.
QStringList FolderEntries(const QString& folder);

// While it lives, the process's current folder is the folder named in bytes; then the one before.
class CurrentFolderAt final {
 public:
  explicit CurrentFolderAt(const QByteArray& folder);
  ~CurrentFolderAt();
  CurrentFolderAt(const CurrentFolderAt&) = delete;
  CurrentFolderAt& operator=(const CurrentFolderAt&) = delete;

 private:
  int mPrevious;
};

// While it lives, new files get 0640 (umask 027), whatever the test runner's own mask is.
struct FileMask027 {
  ::mode_t old = ::umask(027);
  FileMask027() = default;
  FileMask027(const FileMask027&) = delete;
  FileMask027& operator=(const FileMask027&) = delete;
  ~FileMask027() { ::umask(old); }
};

}  // namespace test_support
