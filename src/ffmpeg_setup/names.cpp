#include "ffmpeg_setup/names.h"

#include "platform/core/command_line.h"

namespace ffmpeg_setup {

QString FFmpegExecutableName() {
  return QStringLiteral("ffmpeg") + QString::fromUtf8(platform::kExecutableSuffix);
}

QString FFprobeExecutableName() {
  return QStringLiteral("ffprobe") + QString::fromUtf8(platform::kExecutableSuffix);
}

QString FFmpegDownloadURL(const QString& baseURL) {
  QString base = baseURL;
  while (base.endsWith(u'/')) base.chop(1);
  return base + kDownloadPath;
}

QString DigestURL(const QString& archiveURL) { return archiveURL + QStringLiteral(".sha256"); }

QString DownloadArchiveName(const QString& timestampText) {
  return QStringLiteral("ffmpeg-") + timestampText + QStringLiteral(".zip");
}

QString DigestFileName(const QString& archiveName) { return archiveName + QStringLiteral(".sha256"); }

QString ExtractionFolderName(const QString& timestampText) {
  return QStringLiteral("ffmpeg-extract-") + timestampText;
}

}  // namespace ffmpeg_setup
