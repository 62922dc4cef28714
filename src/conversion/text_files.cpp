/*
 * Builds the names and texts of the conversion's temporary files, and the single-quoted paths of
 * FFmpeg's concat list.
 */
#include "conversion/text_files.h"

namespace conversion {

QString TempFileName(const QString& prefix, const QString& timestampText, const QString& extension) {
  return prefix + u'-' + timestampText + extension;
}

QString ReducedTrackPrefix(qsizetype trackNumber) {
  return QStringLiteral("reduced-") + QString::number(trackNumber);
}

QString QuoteForFFmpeg(const QString& path) {
  QString quoted = path;
#ifdef Q_OS_WIN
  quoted.replace(u'\\', u'/');
#endif
  // Example: O'Neil ends as 'O'\''Neil' once the outer quotes are added.
  quoted.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + quoted + u'\'';
}

std::optional<QString> ConcatListText(qsizetype trackCount, const QStringList& reducedPaths) {
  // More paths than tracks are allowed; the surplus is left out of the list.
  if (reducedPaths.size() < trackCount) return std::nullopt;
  QString text;
  for (qsizetype i = 0; i < trackCount; ++i) {
    text += QStringLiteral("file ") + QuoteForFFmpeg(reducedPaths.at(i)) + platform::kLineEnding;
  }
  return text;
}

}  // namespace conversion
