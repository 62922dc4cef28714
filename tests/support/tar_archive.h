#pragma once

// tar.xz archives made by Python's tarfile for tests, laid out like Linux builds.

#include <QList>
#include <QString>

#include "support/zip_archive.h"

namespace test_support {

// Writes an xz-compressed tar archive, its entry files first written into scratch. Files carry
// mode 0755, folders 0755, links their target. Answers whether the archive was made.
bool MakeTarXz(const QString& archivePath, const QList<ZipEntry>& entries, const QString& scratch);

}  // namespace test_support
