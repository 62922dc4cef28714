#include "ffmpeg_setup/install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ffmpeg_setup/messages.h"
#include "ffmpeg_setup/names.h"

namespace ffmpeg_setup {

namespace {

constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                      QDir::System;

bool IsPlainFile(const QFileInfo& info) { return !info.isSymLink() && info.isFile(); }

bool SameNameIgnoringCase(const QString& a, const QString& b) { return a.toLower() == b.toLower(); }

bool ReplaceWithCopy(const QString& source, const QString& target, QString* error) {
  const QString nativeTarget = QDir::toNativeSeparators(target);
  const QFileInfo targetInfo(target);
  if ((targetInfo.exists() || targetInfo.isSymLink()) && !QFile::remove(target)) {
    if (error) *error = QStringLiteral("cannot remove ") + nativeTarget;
    return false;
  }
  QFile file(source);
  if (!file.copy(target)) {
    if (error) {
      *error = QStringLiteral("cannot copy ") + QDir::toNativeSeparators(source) +
               QStringLiteral(" to ") + nativeTarget + QStringLiteral(": ") + file.errorString();
    }
    return false;
  }
  if (!MakeExecutableIfNeeded(target)) {
    if (error) *error = QStringLiteral("cannot make runnable: ") + nativeTarget;
    return false;
  }
  return true;
}

}  // namespace

QString FindFFmpegExecutable(const QString& path, QStringList* debugLines) {
  if (path.isEmpty()) return {};
  const QFileInfo info(path);
  if (info.isSymLink() || !info.exists()) return {};
  if (info.isDir()) {
    if (!info.isReadable() || !info.isExecutable()) {
      if (debugLines) {
        *debugLines << messages::kFindError + QStringLiteral("cannot list folder ") +
                           QDir::toNativeSeparators(info.absoluteFilePath());
      }
      return {};
    }
    const QFileInfoList entries = QDir(path).entryInfoList(kAllEntries, QDir::Name);
    for (const QFileInfo& entry : entries) {
      const QString found = FindFFmpegExecutable(entry.absoluteFilePath(), debugLines);
      if (!found.isEmpty()) return found;
    }
    return {};
  }
  if (info.isFile() && SameNameIgnoringCase(info.fileName(), FFmpegExecutableName())) {
    return info.absoluteFilePath();
  }
  return {};
}

QString FindFFprobeBeside(const QString& ffmpegPath) {
  const QDir folder = QFileInfo(ffmpegPath).absoluteDir();
  const QFileInfo exact(folder.filePath(FFprobeExecutableName()));
  if (IsPlainFile(exact)) return exact.absoluteFilePath();
  for (const QFileInfo& entry : folder.entryInfoList(kAllEntries, QDir::Name)) {
    if (IsPlainFile(entry) && SameNameIgnoringCase(entry.fileName(), FFprobeExecutableName())) {
      return entry.absoluteFilePath();
    }
  }
  return {};
}

bool MakeExecutableIfNeeded(const QString& path) {
#ifdef Q_OS_WIN
  Q_UNUSED(path);
  return true;
#else
  return QFile::setPermissions(
      path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                QFile::ReadOther | QFile::ExeOther);
#endif
}

bool InstallFFmpegCopies(const QString& foundFFmpeg, const QString& storageFolder, QString* error) {
  const QDir storage(storageFolder);
  if (!ReplaceWithCopy(foundFFmpeg, storage.filePath(FFmpegExecutableName()), error)) return false;
  const QString ffprobe = FindFFprobeBeside(foundFFmpeg);
  if (ffprobe.isEmpty()) return true;
  return ReplaceWithCopy(ffprobe, storage.filePath(FFprobeExecutableName()), error);
}

}  // namespace ffmpeg_setup
