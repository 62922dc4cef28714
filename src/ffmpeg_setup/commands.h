#pragma once

#include <QString>

namespace ffmpeg_setup {

// curl command line that downloads the URL into the destination file. For an https address curl
// is held to https, on every redirect too; other addresses (a local test server) are not limited.
QString BuildCurlDownloadCommand(const QString& destinationPath, const QString& url);

// curl command line that fetches an archive's digest file: the download command with a time
// limit and a size limit, since it runs while the window waits and a digest
// file or list is small.
QString BuildCurlDigestCommand(const QString& destinationPath, const QString& digestURL);

// PowerShell Expand-Archive command line (Windows). Both paths go between apostrophes, each
// apostrophe inside them doubled as PowerShell's quoting asks.
QString BuildExpandArchiveCommand(const QString& archivePath, const QString& folderPath);

// bsdtar command line that unpacks the archive into the folder. bsdtar refuses entries with ".."
// and strips a leading "/" by default, so nothing lands outside the folder.
QString BuildBsdtarExtractCommand(const QString& archivePath, const QString& folderPath);

// The unpacking command of this platform: Expand-Archive on Windows, bsdtar elsewhere.
QString BuildExtractArchiveCommand(const QString& archivePath, const QString& folderPath);

}  // namespace ffmpeg_setup
