/*
 * Tests whether a folder holds both FFmpeg programs as runnable files, and walks a program search
 * path for the first folder that does. Both functions answer a cleaned absolute path to ffmpeg, or
 * empty, and read the file system only through QFileInfo.
 */
#include "ffmpeg_setup/search_path.h"

#include <QDir>
#include <QFileInfo>

#include "ffmpeg_setup/names.h"

namespace ffmpeg_setup {

namespace {

bool IsExecutableFile(const QFileInfo& info) { return info.isFile() && info.isExecutable(); }

}  // namespace

QString FFmpegOfCompletePair(const QString& folder) {
  if (folder.isEmpty()) return {};
  const QDir dir(folder);
  const QFileInfo ffmpeg(dir.filePath(FFmpegExecutableName()));
  // QFileInfo follows links, so a link to a runnable file passes, and a folder or a missing
  // ffprobe fails the pair.
  if (!IsExecutableFile(ffmpeg) || !IsExecutableFile(QFileInfo(dir.filePath(FFprobeExecutableName())))) {
    return {};
  }
  return QDir::cleanPath(ffmpeg.absoluteFilePath());
}

QString FindFFmpegOnSearchPath(const QStringList& folders) {
  for (const QString& entry : folders) {
    // Relative entries would resolve against the current folder, so they are skipped along with
    // empty ones.
    if (entry.isEmpty() || QDir::isRelativePath(entry)) continue;
    const QString found = FFmpegOfCompletePair(entry);
    if (!found.isEmpty()) return found;
  }
  return {};
}

}  // namespace ffmpeg_setup
