/*
 * Clears download leftovers out of the FFmpeg storage folder. Each direct entry whose name marks
 * it as a leftover is removed, folders depth first, without following links. Removal failures go
 * unreported; only a folder that cannot be listed yields a warning.
 */
#include "ffmpeg_setup/cleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ffmpeg_setup/messages.h"

namespace ffmpeg_setup {

namespace {

// Hidden and system entries are included so that a folder is emptied fully; rmdir fails on a
// folder that still holds anything.
constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                      QDir::System;

}  // namespace

bool IsStaleFFmpegArtifactName(const QString& name) {
  const QString lower = name.toLower();
  if (lower.startsWith(QStringLiteral("ffmpeg-extract-")) ||
      lower.startsWith(QStringLiteral("ffmpeg-install-"))) {
    return true;
  }
  // Example: FFmpeg-7.zip matches through its lower-cased name, while ffmpeg.exe does not start
  // with "ffmpeg-".
  if (!lower.startsWith(QStringLiteral("ffmpeg-"))) return false;
  return lower.endsWith(QStringLiteral(".zip")) || lower.endsWith(QStringLiteral(".tar.xz")) ||
         lower.endsWith(QStringLiteral(".sha256"));
}

void DeleteFolderRecursive(const QString& path) {
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  if (info.isSymLink()) {
    // unlink() removes the link; a link to a folder on Windows needs rmdir.
    if (!QFile::remove(path)) QDir().rmdir(path);
    return;
  }
  // Checked after the link test, since exists() follows a link and is false for a broken one.
  if (!info.exists()) return;
  if (!info.isDir()) {
    QFile::remove(path);
    return;
  }
  for (const QFileInfo& entry : QDir(path).entryInfoList(kAllEntries)) {
    DeleteFolderRecursive(entry.absoluteFilePath());
  }
  QDir().rmdir(path);
}

QString CleanupStaleFFmpegArtifacts(const QString& storageFolder) {
  if (storageFolder.isEmpty()) return {};
  const QFileInfo info(storageFolder);
  if (!info.isDir()) return {};
  if (!info.isReadable() || !info.isExecutable()) {
    return messages::kCleanupWarning + QStringLiteral("cannot list folder ") +
           QDir::toNativeSeparators(info.absoluteFilePath());
  }
  for (const QFileInfo& entry : QDir(storageFolder).entryInfoList(kAllEntries, QDir::Name)) {
    if (IsStaleFFmpegArtifactName(entry.fileName())) DeleteFolderRecursive(entry.absoluteFilePath());
  }
  return {};
}

}  // namespace ffmpeg_setup
