#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ffmpeg_setup {

// The SHA-256 digest in a digest file: the first 64 hex digits of its text (after any leading
// white space), in either case, not followed by a further hex digit. Answered in lower case.
std::optional<QByteArray> ParseDigestText(const QByteArray& content);

// The SHA-256 digest that a digest list ("<digest>  <file name>" lines, as sha256sum writes them,
// "*" before the name allowed) gives for the file name, compared exactly. The first such line
// counts. Answered in lower case; nothing when no line names the file.
std::optional<QByteArray> FindListedDigest(const QByteArray& list, const QString& fileName);

// Largest digest file or list that is read; a published list of a few dozen builds fits.
inline constexpr qint64 kMaxDigestFileSize = 65536;

// SHA-256 of a file's bytes as 64 lower-case hex digits, or nothing when it cannot be read.
std::optional<QByteArray> FileSha256Hex(const QString& path);

// Outcome of checking a downloaded archive against its digest file.
struct DigestCheck {
  bool matches = false;
  QString reason;  // Why the archive was refused; empty when it matches.
};

// Checks the archive against a digest file holding its one digest, or, when listedName is given,
// against the line of a digest list that names listedName.
DigestCheck VerifyArchiveDigest(const QString& archivePath, const QString& digestFilePath,
                                const QString& listedName = {});

}  // namespace ffmpeg_setup
