#pragma once

// Zip and tar.xz archives made by Python's zipfile and tarfile for tests.

#include <QByteArray>
#include <QList>
#include <QString>

namespace test_support {

// One entry of an archive (zip or tar) made for a test.
struct ZipEntry {
  QString name;          // Stored name, exactly as given (may hold ".." or start with "/").
  QByteArray content;    // File content, or the target of a link.
  bool symlink = false;  // Stored as a Unix symbolic link.
  bool folder = false;   // Stored as a folder (tar only); content is unused.
};

// Writes a zip archive, its entry files first written into scratch. Files carry no Unix mode,
// as archives made on Windows do. Answers whether the archive was made.
bool MakeZip(const QString& zipPath, const QList<ZipEntry>& entries, const QString& scratch);

// Writes an xz-compressed tar archive, laid out like a Linux build: files and folders carry mode
// 0755, links their target. Answers whether the archive was made.
bool MakeTarXz(const QString& archivePath, const QList<ZipEntry>& entries, const QString& scratch);

}  // namespace test_support
