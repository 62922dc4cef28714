/*
 * Builds the command lines of the FFmpeg setup: curl downloads of the archive and its digest file,
 * and the platform's archive unpacking. Paths and URLs are quoted with QuoteArgument. The
 * exception is the PowerShell command, whose paths use PowerShell single-quote literals inside one
 * double-quoted -Command argument.
 */
#include "ffmpeg_setup/commands.h"

#include "ffmpeg_setup/digest.h"
#include "platform/core/command_line.h"

namespace ffmpeg_setup {

using platform::QuoteArgument;

namespace {

// Example: Bob's becomes 'Bob''s'.
QString PowerShellLiteral(const QString& text) {
  QString quoted = text;
  quoted.replace(u'\'', QStringLiteral("''"));
  return u'\'' + quoted + u'\'';
}

QString CurlCommand(const QString& destinationPath, const QString& url, const QString& limits) {
  QString command = QStringLiteral(
      "curl --fail --location --no-progress-meter --show-error --ssl-no-revoke ");
  if (url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
    command += QStringLiteral("--proto =https --proto-redir =https ");
  }
  // limits is either empty or ends in a space, so the options stay separated.
  return command + limits + QStringLiteral("--output ") + QuoteArgument(destinationPath) + u' ' +
         QuoteArgument(url);
}

}  // namespace

QString BuildCurlDownloadCommand(const QString& destinationPath, const QString& url) {
  return CurlCommand(destinationPath, url, {});
}

QString BuildCurlDigestCommand(const QString& destinationPath, const QString& digestURL) {
  // The size limit equals the number of bytes VerifyArchiveDigest reads from the digest file.
  return CurlCommand(destinationPath, digestURL,
                     QStringLiteral("--max-time 60 --max-filesize %1 ").arg(kMaxDigestFileSize));
}

QString BuildExpandArchiveCommand(const QString& archivePath, const QString& folderPath) {
  return QStringLiteral("powershell -NoProfile -Command \"Expand-Archive -LiteralPath ") +
         PowerShellLiteral(archivePath) + QStringLiteral(" -DestinationPath ") +
         PowerShellLiteral(folderPath) + QStringLiteral(" -Force\"");
}

QString BuildBsdtarExtractCommand(const QString& archivePath, const QString& folderPath) {
  return QStringLiteral("bsdtar -x -f ") + QuoteArgument(archivePath) + QStringLiteral(" -C ") +
         QuoteArgument(folderPath);
}

QString BuildExtractArchiveCommand(const QString& archivePath, const QString& folderPath) {
#ifdef Q_OS_WIN
  return BuildExpandArchiveCommand(archivePath, folderPath);
#else
  return BuildBsdtarExtractCommand(archivePath, folderPath);
#endif
}

}  // namespace ffmpeg_setup
