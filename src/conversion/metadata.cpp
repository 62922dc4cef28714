/*
 * Builds the text of FFmpeg's metadata file for the finished book. It holds a header, the escaped
 * book title, and one chapter block per entry with millisecond start and end times, each chapter
 * starting where the one before it ended.
 */
#include "conversion/metadata.h"

#include <algorithm>

#include "conversion/text_files.h"

namespace conversion {

QString ChapterDisplayTitle(const QString& chapterTitle, qsizetype chapterNumber) {
  const QString trimmed = chapterTitle.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Chapter ") + QString::number(chapterNumber) : trimmed;
}

QString EscapeMetadataValue(const QString& value) {
  QString escaped;
  escaped.reserve(value.size());
  for (const QChar c : value) {
    // Example: A=B;C becomes A\=B\;C. Other characters pass unchanged.
    if (c == u'=' || c == u';' || c == u'#' || c == u'\\' || c == u'\r' || c == u'\n') {
      escaped += u'\\';
    }
    escaped += c;
  }
  return escaped;
}

QString GenerateMetadataContent(const QString& bookTitle, const QStringList& chapterTitles,
                                const QList<qint64>& chapterEndMS) {
  QStringList lines;
  lines << QStringLiteral(";FFMETADATA1");
  const QString title =
      bookTitle.trimmed().isEmpty() ? QStringLiteral("Audiobook") : bookTitle;
  // A non-blank title is written as given, without trimming.
  lines << QStringLiteral("title=") + EscapeMetadataValue(title) << QString();

  // Extra entries in the longer list are dropped. For example, 3 titles with ends {60000, 150000}
  // give two chapters, 0 to 60000 and 60000 to 150000.
  const qsizetype count = std::min(chapterTitles.size(), chapterEndMS.size());
  qint64 start = 0;
  for (qsizetype i = 0; i < count; ++i) {
    const qint64 end = chapterEndMS.at(i);
    lines << QStringLiteral("[CHAPTER]") << QStringLiteral("TIMEBASE=1/1000")
          << QStringLiteral("START=") + QString::number(start)
          << QStringLiteral("END=") + QString::number(end)
          << QStringLiteral("title=") + EscapeMetadataValue(ChapterDisplayTitle(chapterTitles.at(i), i + 1))
          << QString();
    start = end;
  }
  // The last line is empty, so the text ends with one line ending after its last title.
  return lines.join(platform::kLineEnding);
}

}  // namespace conversion
