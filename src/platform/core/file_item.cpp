#include "platform/core/file_item.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

[[noreturn]] void Fail(const QString& what, const QString& path, const QString& reason = {}) {
  QString message = what + u": "_s + QDir::toNativeSeparators(path);
  if (!reason.isEmpty()) message += u" ("_s + reason + u')';
  throw IOError(message);
}

void RequireNotNull(const FileItem& item, const QString& operation) {
  if (item.IsNull()) throw IOError(operation + u": no file given"_s);
}

void CopyRecursive(const QString& from, const QString& to) {
  const QFileInfo info(from);
  if (QFileInfo(to).exists() || QFileInfo(to).isSymLink()) Fail(u"Cannot copy, target exists"_s, to);
  if (info.isSymLink()) {
    if (!QFile::link(info.symLinkTarget(), to)) Fail(u"Cannot copy link"_s, from);
    return;
  }
  if (!info.isDir()) {
    QFile source(from);
    if (!source.copy(to)) Fail(u"Cannot copy"_s, from, source.errorString());
    return;
  }
  if (!QDir().mkdir(to)) Fail(u"Cannot create folder"_s, to);
  const QStringList names = QDir(from).entryList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& name : names) CopyRecursive(from + u'/' + name, to + u'/' + name);
}

QString ErrnoText(int error) { return QString::fromStdString(std::generic_category().message(error)); }

[[noreturn]] void FailToWrite(const QByteArray& path, const QString& reason) {
  Fail(u"Cannot write"_s, QFile::decodeName(path), reason);
}

[[noreturn]] void FailToWrite(const QByteArray& path, int error) { FailToWrite(path, ErrnoText(error)); }

// The parts of a path or a link's target, as the system splits them.
QList<QByteArray> PathParts(const QByteArray& path) {
  QList<QByteArray> parts = path.split('/');
  parts.removeAll(QByteArray());
  return parts;
}

const QString kNotValidText = u"the name is not valid text"_s;

// The item for the real path walked to, which must name that very file: a name that is not
// valid text would come back as other bytes, and so as another file.
FileItem NamedExactly(const QByteArray& path) {
  const std::optional<QString> text = TextOfName(path);
  if (!text) FailToWrite(path, kNotValidText);
  return FileItem(*text);
}

// The current folder named exactly, or empty with the reason in failure.
QString CurrentFolderText(QString& failure) {
  std::array<char, PATH_MAX> buffer{};
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    failure = ErrnoText(errno);
    return {};
  }
  const std::optional<QString> text = TextOfName(QByteArray(buffer.data()));
  if (!text) failure = u"the current folder's name is not valid text"_s;
  return text.value_or(QString());
}

// How many symbolic links Linux follows in one path before it gives up with ELOOP.
constexpr int kMaxLinksFollowed = 40;

// Whether the system refuses to follow the link described by link in folder, as it does with
// fs.protected_symlinks set: a link in a sticky, world-writable folder is followed only by its
// owner, or when it belongs to the folder's owner.
bool MayNotFollow(const struct stat& link, const QByteArray& folder) {
  if (link.st_uid == ::geteuid()) return false;
  QFile setting(u"/proc/sys/fs/protected_symlinks"_s);
  if (!setting.open(QIODevice::ReadOnly) || setting.readAll().trimmed() == "0") return false;
  struct stat info {};
  if (::stat(folder.isEmpty() ? "/" : folder.constData(), &info) != 0) return false;
  return (info.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && info.st_uid != link.st_uid;
}

// The process's file mode mask, read without changing it where the system tells it.
mode_t CurrentUmask() {
  QFile status(u"/proc/self/status"_s);
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (!line.startsWith("Umask:")) continue;
      bool ok = false;
      const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
      if (ok) return static_cast<mode_t>(mask & 0777);
    }
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

}  // namespace

IOError::IOError(const QString& message) : std::runtime_error(message.toStdString()) {}

FileItem::FileItem(const QString& path) {
  if (path.isEmpty()) throw IOError(u"Not a path: the text is empty"_s);
  if (path.contains(QChar(u'\0'))) throw IOError(u"Not a path: the text holds a NUL character"_s);
  QString absolute = QDir::fromNativeSeparators(path);
  if (QDir::isRelativePath(absolute)) {
    // Completed from the folder's own name: Qt's current path is decoded, and may name another.
    QString failure;
    const QString folder = CurrentFolderText(failure);
    if (folder.isEmpty()) Fail(u"Cannot make absolute"_s, path, failure);
    absolute = folder + u'/' + absolute;
  }
  mPath = QDir::cleanPath(absolute);
}

FileItem FileItem::FromSystemName(const QByteArray& name) {
  const std::optional<QString> text = TextOfName(name);
  if (!text) Fail(u"Cannot use"_s, QFile::decodeName(name), kNotValidText);
  return FileItem(*text);
}

bool FileItem::Exists() const { return !IsNull() && QFileInfo::exists(mPath); }

bool FileItem::IsFolder() const { return !IsNull() && QFileInfo(mPath).isDir(); }

bool FileItem::IsSymLink() const { return !IsNull() && QFileInfo(mPath).isSymLink(); }

QString FileItem::Name() const { return IsNull() ? QString() : QFileInfo(mPath).fileName(); }

QString FileItem::DisplayName() const {
  if (IsNull()) return {};
  const QString name = Name();
  return name.isEmpty() ? NativePath() : name;
}

QString FileItem::NativePath() const { return QDir::toNativeSeparators(mPath); }

FileItem FileItem::Parent() const {
  if (IsNull() || QDir(mPath).isRoot()) return {};
  return FileItem(QFileInfo(mPath).path());
}

FileItem FileItem::Child(const QString& name) const {
  RequireNotNull(*this, u"Child"_s);
  if (name.isEmpty() || name == u"."_s || name == u".."_s || name.contains(u'/') ||
      name.contains(QDir::separator()) || name.contains(QChar(u'\0'))) {
    throw IOError(u"Not a valid file name: "_s + name);
  }
  return FileItem(mPath + u'/' + name);
}

void FileItem::CreateFolder() const {
  RequireNotNull(*this, u"CreateFolder"_s);
  if (IsFolder()) return;
  if (!QDir().mkdir(mPath)) Fail(u"Cannot create folder"_s, mPath);
}

void FileItem::CopyTo(const FileItem& destination) const {
  RequireNotNull(*this, u"CopyTo"_s);
  RequireNotNull(destination, u"CopyTo"_s);
  if (!Exists() && !IsSymLink()) Fail(u"Cannot copy, no such file"_s, mPath);
  QString target = destination.mPath;
  if (destination.IsFolder()) target = destination.Child(Name()).mPath;
  if (target == mPath || target.startsWith(mPath + u'/')) {
    Fail(u"Cannot copy into itself"_s, mPath);
  }
  CopyRecursive(mPath, target);
}

void FileItem::Remove() const {
  RequireNotNull(*this, u"Remove"_s);
  const QFileInfo info(mPath);
  if (info.isSymLink() || (info.exists() && !info.isDir())) {
    QFile file(mPath);
    if (!file.remove()) Fail(u"Cannot remove"_s, mPath, file.errorString());
    return;
  }
  if (!info.exists()) Fail(u"Cannot remove, no such file"_s, mPath);
  if (!QDir().rmdir(mPath)) Fail(u"Cannot remove folder (not empty?)"_s, mPath);
}

QList<FileItem> FileItem::Children() const {
  RequireNotNull(*this, u"Children"_s);
  const QFileInfo info(mPath);
  if (!info.isDir()) Fail(u"Not a folder"_s, mPath);
  if (!info.isReadable()) Fail(u"Cannot list folder"_s, mPath);
  const QStringList names = QDir(mPath).entryList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  QList<FileItem> children;
  children.reserve(names.size());
  for (const QString& name : names) children << FileItem(mPath + u'/' + name);
  return children;
}

std::optional<QString> TextOfName(const QByteArray& name) {
  // Qt's own decoders drop a leading byte-order mark.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder(name);
  if (decoder.hasError() || QFile::encodeName(text) != name) return std::nullopt;
  return text;
}

QString CurrentFolder() {
  QString failure;
  const QString folder = CurrentFolderText(failure);
  if (folder.isEmpty()) throw IOError(u"Cannot tell the current folder ("_s + failure + u')');
  return folder;
}

QString FileNameFromText(const QString& text) {
#ifdef Q_OS_WIN
  const QString forbidden = u"/\\:*?\"<>|"_s;
#else
  const QString forbidden = u"/"_s;
#endif
  QString name = text;
  for (QChar& c : name) {
    if (c == QChar(u'\0') || forbidden.contains(c)) c = u'-';
  }
  return name;
}

FileItem CreateUniqueFile(const FileItem& folder, const QString& prefix, const QString& suffix) {
  RequireNotNull(folder, u"CreateUniqueFile"_s);
  static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    QString unique;
    for (int i = 0; i < kUniquePartLength; ++i) {
      unique += QLatin1Char(kCharacters[QRandomGenerator::system()->bounded(int(sizeof kCharacters) - 1)]);
    }
    const FileItem file = folder.Child(prefix + unique + suffix);
    const int fd = ::open(QFile::encodeName(file.Path()).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return file;
    }
    const int error = errno;
    if (error != EEXIST) Fail(u"Cannot create"_s, file.Path(), ErrnoText(error));
  }
  Fail(u"Cannot create a new file"_s, folder.Path(), u"every name tried is taken"_s);
}

void ReplaceFile(const FileItem& source, const FileItem& target) {
  RequireNotNull(source, u"ReplaceFile"_s);
  RequireNotNull(target, u"ReplaceFile"_s);
  const QByteArray from = QFile::encodeName(source.Path());
  const QByteArray to = QFile::encodeName(target.Path());
  struct stat old {};
  const mode_t mode = ::lstat(to.constData(), &old) == 0 && S_ISREG(old.st_mode)
                          ? old.st_mode & 0777
                          : 0666 & ~CurrentUmask();
  // Best effort: the book is still whole with the permissions it was written with.
  [[maybe_unused]] const int changed = ::chmod(from.constData(), mode);
  if (::rename(from.constData(), to.constData()) != 0) {
    const int error = errno;
    Fail(u"Cannot replace"_s, target.Path(), ErrnoText(error));
  }
}

FileItem ResolveForWriting(const FileItem& item) {
  RequireNotNull(item, u"ResolveForWriting"_s);
  // Walked in the bytes the system sees: a link's target goes on exactly as readlink gives it.
  // The parts still to walk, and the real path walked so far ("" for the root).
  const QByteArray written = QFile::encodeName(item.Path());
  QList<QByteArray> pending = PathParts(written);
  QByteArray resolved;
  bool endsInSlash = false;
  int links = 0;
  while (!pending.isEmpty()) {
    const QByteArray name = pending.takeFirst();
    const bool last = pending.isEmpty();
    if (name == "." || name == "..") {
      if (name == "..") resolved.truncate(std::max<qsizetype>(resolved.lastIndexOf('/'), 0));
      if (last) FailToWrite(resolved.isEmpty() ? "/" : resolved, EISDIR);
      continue;
    }
    const QByteArray path = resolved + '/' + name;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
      const int error = errno;
      if (error != ENOENT || !last) FailToWrite(path, error);
      if (endsInSlash) FailToWrite(path, EISDIR);
      return NamedExactly(path);  // opening creates it
    }
    if (S_ISLNK(info.st_mode)) {
      if (++links > kMaxLinksFollowed) FailToWrite(written, ELOOP);
      if (MayNotFollow(info, resolved)) FailToWrite(path, EACCES);
      QByteArray target(PATH_MAX, '\0');
      const ssize_t size = ::readlink(path.constData(), target.data(), target.size());
      if (size < 0) FailToWrite(path, errno);
      if (size == 0 || size >= target.size()) FailToWrite(path, size == 0 ? ENOENT : ENAMETOOLONG);
      target.truncate(size);
      if (target.startsWith('/')) resolved.clear();
      if (last && target.endsWith('/')) endsInSlash = true;
      pending = PathParts(target) + pending;
      if (pending.isEmpty()) FailToWrite("/", EISDIR);  // a link to the root
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      if (last) FailToWrite(path, EISDIR);
      resolved = path;
      continue;
    }
    if (!last || endsInSlash) FailToWrite(path, ENOTDIR);
    // Only a regular file is replaced: a FIFO, a device or a socket stays what it is.
    if (!S_ISREG(info.st_mode)) FailToWrite(path, u"Not a regular file"_s);
    // Like cp, root may write a read-only file; anyone else may not.
    if (::access(path.constData(), W_OK) != 0) FailToWrite(path, errno);
    return NamedExactly(path);
  }
  FailToWrite("/", EISDIR);  // the root itself
}

}  // namespace platform
