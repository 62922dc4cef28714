/*
 * Works out where the FFmpeg storage folder sits under a parent folder and creates it when asked,
 * answering an absolute path or an empty string with the reason.
 */
#include "ffmpeg_setup/storage.h"

#include <QDir>
#include <QFileInfo>

namespace ffmpeg_setup {

QString FFmpegStorageFolderPath(const QString& parentFolder) {
  if (parentFolder.isEmpty()) return {};
  return QDir(parentFolder).filePath(kStorageFolderName);
}

QString EnsureFFmpegStorageFolder(const QString& parentFolder, QString* error) {
  auto fail = [error](const QString& message) {
    if (error) *error = message;
    return QString();
  };
  const QString folder = FFmpegStorageFolderPath(parentFolder);
  if (folder.isEmpty()) return fail(QStringLiteral("no parent folder"));
  const QFileInfo info(folder);
  if (info.isDir()) return info.absoluteFilePath();
  // A file, or a symlink that is broken or leads to something other than a folder, already holds
  // the name, so nothing is created over it.
  if (info.exists() || info.isSymLink()) {
    return fail(QStringLiteral("not a folder: ") + QDir::toNativeSeparators(folder));
  }
  if (!QDir().mkpath(folder)) {
    return fail(QStringLiteral("cannot create folder: ") + QDir::toNativeSeparators(folder));
  }
  return QFileInfo(folder).absoluteFilePath();
}

}  // namespace ffmpeg_setup
