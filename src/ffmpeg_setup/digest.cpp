/*
 * Checks a downloaded archive against a published SHA-256 digest. The expected digest comes from a
 * file holding one digest or from a sha256sum-style list, either one read up to kMaxDigestFileSize
 * bytes. The archive is hashed and both digests are compared as lower-case hex.
 * VerifyArchiveDigest answers the first step that fails as a reason text.
 */
#include "ffmpeg_setup/digest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ffmpeg_setup/messages.h"

namespace ffmpeg_setup {

namespace {

constexpr qsizetype kDigestLength = 64;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only ASCII white space counts; no other byte is blank.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::optional<QByteArray> ParseDigestText(const QByteArray& content) {
  qsizetype start = 0;
  while (start < content.size() && IsBlank(content.at(start))) ++start;
  // Fewer than 64 bytes after the leading blanks means no digest. This check also keeps the loop
  // below inside the array.
  if (content.size() - start < kDigestLength) return std::nullopt;
  for (qsizetype i = start; i < start + kDigestLength; ++i) {
    if (!IsHexDigit(content.at(i))) return std::nullopt;
  }
  const qsizetype end = start + kDigestLength;
  // A 65th hex digit means a longer hash, so the text is refused. A blank or a name may follow
  // instead.
  if (end < content.size() && IsHexDigit(content.at(end))) return std::nullopt;
  return content.mid(start, kDigestLength).toLower();
}

std::optional<QByteArray> FindListedDigest(const QByteArray& list, const QString& fileName) {
  const QByteArray wanted = fileName.toUtf8();
  for (QByteArray line : list.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    line = line.trimmed();
    // The byte after the 64 digits must be blank, so a line where a name follows the digits
    // directly is skipped.
    if (line.size() <= kDigestLength || !IsBlank(line.at(kDigestLength))) continue;
    const std::optional<QByteArray> digest = ParseDigestText(line.left(kDigestLength));
    if (!digest) continue;
    QByteArray name = line.mid(kDigestLength).trimmed();
    // "*" is sha256sum's binary-mode marker; for example, "<digest> *ffmpeg.zip" names ffmpeg.zip.
    if (name.startsWith('*')) name.remove(0, 1);
    if (name == wanted) return digest;
  }
  return std::nullopt;
}

std::optional<QByteArray> FileSha256Hex(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return std::nullopt;
  return hash.result().toHex();
}

DigestCheck VerifyArchiveDigest(const QString& archivePath, const QString& digestFilePath,
                                const QString& listedName) {
  DigestCheck check;
  const QString digestNative = QDir::toNativeSeparators(digestFilePath);
  if (!QFileInfo(digestFilePath).isFile()) {
    check.reason = messages::kDigestFileMissing + digestNative;
    return check;
  }
  QFile digestFile(digestFilePath);
  if (!digestFile.open(QIODevice::ReadOnly)) {
    check.reason = messages::kDigestFileUnreadable + digestNative;
    return check;
  }
  // A larger file is read only up to the limit, so a listed line that lies past it is never found.
  const QByteArray content = digestFile.read(kMaxDigestFileSize);
  const std::optional<QByteArray> expected =
      listedName.isEmpty() ? ParseDigestText(content) : FindListedDigest(content, listedName);
  if (!expected) {
    check.reason = listedName.isEmpty() ? messages::kDigestFileUnreadable + digestNative
                                        : messages::kDigestNotListed.arg(listedName, digestNative);
    return check;
  }
  const std::optional<QByteArray> actual = FileSha256Hex(archivePath);
  if (!actual) {
    check.reason = messages::kArchiveUnreadable + QDir::toNativeSeparators(archivePath);
    return check;
  }
  // Both sides are lower case: toHex writes lower case, and both parsers lower the text they
  // answer.
  if (*actual != *expected) {
    check.reason = messages::kDigestMismatch.arg(QString::fromLatin1(*expected),
                                                 QString::fromLatin1(*actual));
    return check;
  }
  check.matches = true;
  return check;
}

}  // namespace ffmpeg_setup
