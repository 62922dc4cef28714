/*
 * Locates the unpacked ffmpeg and the ffprobe beside it, and installs the pair into the storage
 * folder by copying and then renaming. QFileInfo and QDir do the searching, and std::filesystem
 * does the copying, linking and renaming through paths converted by FileSystemPath.
 * InstallFFmpegCopies chains the helpers: CopyRunnable makes both temporary copies, KeepAside
 * keeps the old ffprobe, and RenameOver moves each copy into place. Each failure undoes the steps
 * before it. The temporary names carry the process id, so two running instances write separate
 * copies.
 */
#include "ffmpeg_setup/install.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "ffmpeg_setup/cleanup.h"
#include "ffmpeg_setup/messages.h"
#include "ffmpeg_setup/names.h"

namespace ffmpeg_setup {

namespace {

// Hidden and system entries are listed too, because an archive may place the programs in such
// entries.
constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                      QDir::System;

bool IsPlainFile(const QFileInfo& info) { return !info.isSymLink() && info.isFile(); }

bool SameNameIgnoringCase(const QString& a, const QString& b) { return a.toLower() == b.toLower(); }

// Windows takes the wide-character path; elsewhere QFile::encodeName gives the bytes the file
// system uses for the name, so non-ASCII paths match the entries QDir reports.
std::filesystem::path FileSystemPath(const QString& path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// error_code messages come in the system's local encoding.
QString MessageOf(const std::error_code& code) { return QString::fromLocal8Bit(code.message()); }

// Copies source to a fresh file at target and makes it runnable.
bool CopyRunnable(const QString& source, const QString& target, QString* error) {
  // copy_file with default options reports an error when target already exists, which is why
  // whatever is at target is handed to DeleteFolderRecursive first.
  DeleteFolderRecursive(target);
  std::error_code code;
  // copy_file answers false without setting code when it skips the copy, so both are checked.
  if (!std::filesystem::copy_file(FileSystemPath(source), FileSystemPath(target), code) || code) {
    if (error) {
      *error = QStringLiteral("cannot copy ") + Native(source) + QStringLiteral(" to ") + Native(target) +
               QStringLiteral(": ") + MessageOf(code);
    }
    return false;
  }
  if (!MakeExecutableIfNeeded(target)) {
    if (error) *error = QStringLiteral("cannot make runnable: ") + Native(target);
    return false;
  }
  return true;
}

// Renames within one folder, replacing a file or link at target in one step.
bool RenameOver(const QString& from, const QString& target, QString* error) {
  std::error_code code;
  // On failure code is set and nothing is thrown, so the caller decides whether to undo.
  std::filesystem::rename(FileSystemPath(from), FileSystemPath(target), code);
  if (!code) return true;
  if (error) {
    *error = QStringLiteral("cannot rename ") + Native(from) + QStringLiteral(" to ") + Native(target) +
             QStringLiteral(": ") + MessageOf(code);
  }
  return false;
}

bool IsFileOrLink(const QString& path) {
  std::error_code code;
  const auto type = std::filesystem::symlink_status(FileSystemPath(path), code).type();
  // symlink_status does not follow links, so a dangling link at the target still counts and is
  // kept aside.
  return !code && (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink);
}

// Keeps the file or link at path under aside, so that it can be put back: a second link to it
// where the file system allows one, else the entry itself moved aside.
bool KeepAside(const QString& path, const QString& aside, QString* error) {
  DeleteFolderRecursive(aside);
  std::error_code code;
  // A hard link leaves the original entry at path untouched; only when linking fails is the entry
  // itself renamed away, which leaves path empty until the new copy is renamed in.
  std::filesystem::create_hard_link(FileSystemPath(path), FileSystemPath(aside), code);
  return !code || RenameOver(path, aside, error);
}

}  // namespace

QString FindFFmpegExecutable(const QString& path, QStringList* debugLines) {
  if (path.isEmpty()) return {};
  const QFileInfo info(path);
  // Links are refused before isDir is asked, because QFileInfo::isDir follows links.
  if (info.isSymLink() || !info.exists()) return {};
  if (info.isDir()) {
    // A folder needs both read and search permission to be listed and entered; otherwise it is
    // skipped with a debug line and the search goes on with its siblings.
    if (!info.isReadable() || !info.isExecutable()) {
      if (debugLines) {
        *debugLines << messages::kFindError + QStringLiteral("cannot list folder ") +
                           QDir::toNativeSeparators(info.absoluteFilePath());
      }
      return {};
    }
    const QFileInfoList entries = QDir(path).entryInfoList(kAllEntries, QDir::Name);
    for (const QFileInfo& entry : entries) {
      // The first non-empty answer from a subtree ends the whole search, so later entries are not
      // visited.
      const QString found = FindFFmpegExecutable(entry.absoluteFilePath(), debugLines);
      if (!found.isEmpty()) return found;
    }
    return {};
  }
  // The name match ignores case; for example "FFmpeg.EXE" matches "ffmpeg.exe".
  if (info.isFile() && SameNameIgnoringCase(info.fileName(), FFmpegExecutableName())) {
    return info.absoluteFilePath();
  }
  return {};
}

QString FindFFprobeBeside(const QString& ffmpegPath) {
  const QDir folder = QFileInfo(ffmpegPath).absoluteDir();
  const QFileInfo exact(folder.filePath(FFprobeExecutableName()));
  // IsPlainFile refuses links, so a link named like ffprobe is passed over both here and in the
  // scan below.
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
  // Windows has no execute bit to set, so success is reported without touching the file.
  Q_UNUSED(path);
  return true;
#else
  return QFile::setPermissions(
      path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                QFile::ReadOther | QFile::ExeOther);
#endif
}

bool InstallFFmpegCopies(const QString& ffmpegSource, const QString& ffprobeSource,
                         const QString& storageFolder, QString* error) {
  const QDir storage(storageFolder);
  // The process id goes into each temporary name, so two running instances do not overwrite each
  // other's copies.
  const qint64 process = QCoreApplication::applicationPid();
  const QString ffmpegTarget = storage.filePath(FFmpegExecutableName());
  const QString ffprobeTarget = storage.filePath(FFprobeExecutableName());
  const QString ffmpegCopy = storage.filePath(InstallationCopyName(process, FFmpegExecutableName()));
  const QString ffprobeCopy = storage.filePath(InstallationCopyName(process, FFprobeExecutableName()));
  const QString oldFFprobe =
      storage.filePath(InstallationCopyName(process, FFprobeExecutableName() + QStringLiteral(".old")));
  const auto removeCopies = [&] {
    for (const QString& path : {ffmpegCopy, ffprobeCopy, oldFFprobe}) DeleteFolderRecursive(path);
  };

  // If the ffmpeg copy fails, ffprobe is never copied; removeCopies clears whatever was made.
  if (!CopyRunnable(ffmpegSource, ffmpegCopy, error) || !CopyRunnable(ffprobeSource, ffprobeCopy, error)) {
    removeCopies();
    return false;
  }
  // The old ffprobe is kept until the new ffmpeg is in place, to be put back on a failure.
  const bool hadFFprobe = IsFileOrLink(ffprobeTarget);
  // If there was no ffprobe before, nothing is kept aside and a failure later simply removes the
  // new one.
  if (hadFFprobe && !KeepAside(ffprobeTarget, oldFFprobe, error)) {
    removeCopies();
    return false;
  }
  if (!RenameOver(ffprobeCopy, ffprobeTarget, error)) {
    // This puts the kept ffprobe back over the target; its error is dropped so that *error keeps
    // the first failure.
    if (hadFFprobe) RenameOver(oldFFprobe, ffprobeTarget, nullptr);
    removeCopies();
    return false;
  }
  if (!RenameOver(ffmpegCopy, ffmpegTarget, error)) {
    if (hadFFprobe) {
      RenameOver(oldFFprobe, ffprobeTarget, nullptr);
    } else {
      // With no earlier ffprobe, the one just installed is removed, so the folder returns to
      // having no pair.
      DeleteFolderRecursive(ffprobeTarget);
    }
    removeCopies();
    return false;
  }
  // After success this also removes the kept old ffprobe, since its copy names no longer exist
  // after the renames.
  removeCopies();
  return true;
}

}  // namespace ffmpeg_setup
