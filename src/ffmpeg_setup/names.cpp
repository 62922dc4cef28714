/*
 * Builds the file names and web addresses that FFmpeg provisioning uses from the constants in
 * names.h, the platform's program suffix, and the caller's timestamp or process id. The platform
 * choice is made at compile time: FFmpegDownloadURL, DigestURL and ListedArchiveName forward to
 * the Windows or Linux variant, and the variants themselves stay callable on every platform. All
 * of it is string work with no file system access.
 */
#include "ffmpeg_setup/names.h"

#include "platform/core/command_line.h"

namespace ffmpeg_setup {

namespace {

QString WithoutTrailingSlash(const QString& baseURL) {
  QString base = baseURL;
  while (base.endsWith(u'/')) base.chop(1);
  return base;
}

}  // namespace

QString FFmpegExecutableName() {
  return QStringLiteral("ffmpeg") + QString::fromUtf8(platform::kExecutableSuffix);
}

QString FFprobeExecutableName() {
  return QStringLiteral("ffprobe") + QString::fromUtf8(platform::kExecutableSuffix);
}

QString LinuxArchiveName(const QString& processor) {
  // Only these two names of QSysInfo's processor naming have a build; any other name yields an
  // empty URL further on.
  if (processor == QStringLiteral("x86_64")) return QStringLiteral("ffmpeg-master-latest-linux64-gpl.tar.xz");
  if (processor == QStringLiteral("arm64")) return QStringLiteral("ffmpeg-master-latest-linuxarm64-gpl.tar.xz");
  return {};
}

QString WindowsDownloadURL(const QString& baseURL) {
  return WithoutTrailingSlash(baseURL) + kWindowsDownloadPath;
}

QString LinuxDownloadURL(const QString& baseURL, const QString& processor) {
  const QString archive = LinuxArchiveName(processor);
  if (archive.isEmpty()) return {};
  return WithoutTrailingSlash(baseURL) + kLinuxReleasePath + archive;
}

QString FFmpegDownloadURL(const QString& baseURL, const QString& processor) {
#ifdef Q_OS_WIN
  Q_UNUSED(processor);
  return WindowsDownloadURL(baseURL);
#else
  return LinuxDownloadURL(baseURL, processor);
#endif
}

QString WindowsDigestURL(const QString& archiveURL) { return archiveURL + QStringLiteral(".sha256"); }

QString LinuxDigestListURL(const QString& archiveURL) {
  // The address is kept up to and including its last slash, so
  // ".../latest/ffmpeg-master-latest-linux64-gpl.tar.xz" becomes ".../latest/checksums.sha256";
  // with no slash, lastIndexOf gives -1 and only the list name remains.
  return archiveURL.left(archiveURL.lastIndexOf(u'/') + 1) + kLinuxDigestListName;
}

QString DigestURL(const QString& archiveURL) {
#ifdef Q_OS_WIN
  return WindowsDigestURL(archiveURL);
#else
  return LinuxDigestListURL(archiveURL);
#endif
}

QString ListedArchiveName(const QString& archiveURL) {
#ifdef Q_OS_WIN
  Q_UNUSED(archiveURL);
  return {};
#else
  // This is the text after the last slash; for example
  // ".../latest/ffmpeg-master-latest-linuxarm64-gpl.tar.xz" gives
  // "ffmpeg-master-latest-linuxarm64-gpl.tar.xz", and an address with no slash is returned whole.
  return archiveURL.mid(archiveURL.lastIndexOf(u'/') + 1);
#endif
}

QString DownloadArchiveName(const QString& timestampText) {
#ifdef Q_OS_WIN
  const QString extension = QStringLiteral(".zip");
#else
  const QString extension = QStringLiteral(".tar.xz");
#endif
  return QStringLiteral("ffmpeg-") + timestampText + extension;
}

QString DigestFileName(const QString& archiveName) { return archiveName + QStringLiteral(".sha256"); }

QString ExtractionFolderName(const QString& timestampText) {
  return QStringLiteral("ffmpeg-extract-") + timestampText;
}

QString InstallationCopyName(qint64 processId, const QString& name) {
  // For example, process 4321 and "ffprobe" give "ffmpeg-install-4321-ffprobe".
  return QStringLiteral("ffmpeg-install-") + QString::number(processId) + u'-' + name;
}

}  // namespace ffmpeg_setup
