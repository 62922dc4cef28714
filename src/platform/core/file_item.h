#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace platform {

// Line ending of text files written on this platform.
#ifdef Q_OS_WIN
inline const QString kLineEnding = QStringLiteral("\r\n");
#else
inline const QString kLineEnding = QStringLiteral("\n");
#endif

// A failed file-system operation; what() is a readable message naming the path.
class IOError final : public std::runtime_error {
 public:
  explicit IOError(const QString& message);
  QString Message() const { return QString::fromUtf8(what()); }
};

// A handle to a file or folder, always holding an absolute, cleaned path.
// A default-constructed item is null; every query on a null item answers false or empty,
// every operation on it throws IOError.
class FileItem final {
 public:
  FileItem() = default;
  // Makes the path absolute from the current folder, as the system does, and cleans it.
  // Throws IOError for a text that cannot be a path (empty, or holding a NUL character), and for
  // a relative one when the current folder cannot be named exactly (see CurrentFolder).
  explicit FileItem(const QString& path);
  // The item for a name the system gave (a command-line argument), naming those very bytes.
  // Throws IOError where no text names them (see TextOfName), and as the constructor does.
  static FileItem FromSystemName(const QByteArray& name);

  bool IsNull() const { return mPath.isEmpty(); }
  bool Exists() const;     // A dangling symbolic link does not exist.
  bool IsFolder() const;   // Follows symbolic links.
  bool IsSymLink() const;  // True for the link itself, dangling or not.

  QString Name() const;         // Last path component; empty for the root and for null.
  QString DisplayName() const;  // The name as the system shows it.
  QString Path() const { return mPath; }  // Absolute path with '/' separators.
  QString NativePath() const;             // Absolute path with native separators.

  FileItem Parent() const;                      // Null for the root and for null.
  FileItem Child(const QString& name) const;    // Throws IOError when name is empty, "." or "..",
                                                // or holds a separator.

  // Creates this one folder; its parent must exist. Does nothing when the folder exists.
  void CreateFolder() const;
  // Copies a file (or a folder with all its contents) to destination. When destination is an
  // existing folder the copy goes inside it under this item's name. An existing file at the
  // target is not replaced: that throws.
  void CopyTo(const FileItem& destination) const;
  // Removes a file, a symbolic link (never its target) or an empty folder.
  void Remove() const;
  // The entries of this folder (hidden ones included, "." and ".." excluded), sorted by name.
  // Symbolic links are listed as themselves, not followed.
  QList<FileItem> Children() const;

  friend bool operator==(const FileItem& a, const FileItem& b) { return a.mPath == b.mPath; }

 private:
  QString mPath;
};

// The text that names exactly these bytes on this system, or nothing where no text does: bytes that
// are not UTF-8. A leading U+FEFF is kept, as it is part of the name.
std::optional<QString> TextOfName(const QByteArray& name);

// The current folder as the system names it, byte for byte. Throws IOError when the system cannot
// tell it (it was removed) or when its name is not valid text.
QString CurrentFolder();

// The text as a file name on this platform: every character that cannot stand in a name ("/" and
// NUL here; also \ : * ? " < > | on Windows) becomes "-".
QString FileNameFromText(const QString& text);

// How many random letters and digits CreateUniqueFile puts between its prefix and suffix.
inline constexpr int kUniquePartLength = 6;

// Creates a new empty file in folder named prefix, kUniquePartLength random letters and digits,
// then suffix, readable and writable by its owner only. No existing file is ever taken or
// replaced. Throws IOError.
FileItem CreateUniqueFile(const FileItem& folder, const QString& prefix, const QString& suffix);

// Moves source into target's place in one step, so that a reader of target finds either the old
// file or the new one. The new file takes over the permissions of a file it replaces, or else
// gets those of any new file (0666 less the umask). Throws IOError (target is a folder, or on
// another file system).
void ReplaceFile(const FileItem& source, const FileItem& target);

// The file that opening item for writing would write or create, found as the system finds it,
// byte for byte: each symbolic link in turn, a relative target from the real folder that holds
// the link, up to the system's limit of links. The file may not exist yet; its folder must.
// Throws IOError for what would make that open fail (a loop or too many links, a missing folder,
// a part that is not a folder, a folder at the end, an existing file this user may not write),
// for an existing file that is not a regular one (a FIFO, a device, a socket), and for a file
// whose name is not valid text, which no item can name exactly.
FileItem ResolveForWriting(const FileItem& item);

// Reads a whole text file as UTF-8 (a leading byte-order mark is dropped). Throws IOError.
QString ReadTextFile(const FileItem& file);
// Creates or replaces the file and writes each line followed by kLineEnding, in UTF-8. Throws IOError.
void WriteTextLines(const FileItem& file, const QStringList& lines);
// Creates or replaces the file and writes text as it is, in UTF-8. Throws IOError.
void WriteTextFile(const FileItem& file, const QString& text);

}  // namespace platform
