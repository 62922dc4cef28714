#include "ffmpeg_setup/search_path.h"

#include <QDir>
#include <QFileInfo>

#include "ffmpeg_setup/names.h"

namespace ffmpeg_setup {

namespace {

bool IsExecutableFile(const QFileInfo& info) { return info.isFile() && info.isExecutable(); }

}  // namespace

QString FindFFmpegOnSearchPath(const QStringList& folders) {
  for (const QString& entry : folders) {
    if (entry.isEmpty() || QDir::isRelativePath(entry)) continue;
    const QDir folder(entry);
    const QFileInfo ffmpeg(folder.filePath(FFmpegExecutableName()));
    if (IsExecutableFile(ffmpeg) && IsExecutableFile(QFileInfo(folder.filePath(FFprobeExecutableName())))) {
      return QDir::cleanPath(ffmpeg.absoluteFilePath());
    }
  }
  return {};
}

}  // namespace ffmpeg_setup
