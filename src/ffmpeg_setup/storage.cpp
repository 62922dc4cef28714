#include "ffmpeg_setup/storage.h"

#include <QDir>
#include <QFileInfo>

namespace ffmpeg_setup {

QString FFmpegStorageFolderPath(const QString& executableFolder) {
  if (executableFolder.isEmpty()) return {};
  return QDir(executableFolder).filePath(kStorageFolderName);
}

QString EnsureFFmpegStorageFolder(const QString& executableFolder, QString* error) {
  auto fail = [error](const QString& message) {
    if (error) *error = message;
    return QString();
  };
  const QString folder = FFmpegStorageFolderPath(executableFolder);
  if (folder.isEmpty()) return fail(QStringLiteral("no executable folder"));
  const QFileInfo info(folder);
  if (info.isDir()) return info.absoluteFilePath();
  if (info.exists() || info.isSymLink()) {
    return fail(QStringLiteral("not a folder: ") + QDir::toNativeSeparators(folder));
  }
  if (!QDir().mkdir(folder)) {
    return fail(QStringLiteral("cannot create folder: ") + QDir::toNativeSeparators(folder));
  }
  return QFileInfo(folder).absoluteFilePath();
}

}  // namespace ffmpeg_setup
