#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ffmpeg_setup {

// The SHA-256 digest in a digest file: the first 64 hex digits of its text (after any leading
// white space), in either case, not followed by a further hex digit. Answered in lower case.
std::optional<QByteArray> ParseDigestText(const QByteArray& content);

// SHA-256 of a file's bytes as 64 lower-case hex digits, or nothing when it cannot be read.
std::optional<QByteArray> FileSha256Hex(const QString& path);

// Outcome of checking a downloaded archive against its digest file.
struct DigestCheck {
  bool matches = false;
  QString reason;  // Why the archive was refused; empty when it matches.
};

DigestCheck VerifyArchiveDigest(const QString& archivePath, const QString& digestFilePath);

}  // namespace ffmpeg_setup
