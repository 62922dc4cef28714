#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace test_support {

// The whole content of a file; empty when it cannot be read.
QByteArray ReadBytes(const QString& path);
// Creates or replaces the file with the bytes; answers whether all of them were written.
bool WriteBytes(const QString& path, const QByteArray& bytes);
// The names of every entry of a folder, hidden ones included, in name order without regard to case.
QStringList FolderEntries(const QString& folder);

}  // namespace test_support
