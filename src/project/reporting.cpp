/*
 * Turns messages into the text appended to the log, and the busy flag into progress bar settings,
 * with no window involved.
 */
#include "project/reporting.h"

namespace project {

QList<QStringView> SplitLineViews(QStringView text) {
  QList<QStringView> lines;
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines << text.mid(start, i - start);
    // A CR directly followed by LF counts as one line ending, so "a\r\nb" gives two lines, not
    // three.
    if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines << text.mid(start);
  return lines;
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  for (const QStringView line : SplitLineViews(text)) lines << line.toString();
  return lines;
}

QString LogTextToAppend(const QString& message, const QString& chapterPrefix, bool converting,
                        bool logIsEmpty) {
  // Every kind of line ending is first turned into the platform's, so the later split at that
  // ending finds each line.
  const QString trimmed = SplitLines(message).join(platform::kLineEnding).trimmed();
  if (trimmed.isEmpty()) return {};
  const bool usePrefix = converting && !chapterPrefix.trimmed().isEmpty();
  QString appended;
  // Only the first line appended to an empty log goes without a leading line ending.
  bool empty = logIsEmpty;
  for (const QString& piece : trimmed.split(platform::kLineEnding)) {
    QString line = piece.trimmed();
    if (line.isEmpty()) continue;
    if (usePrefix && !line.startsWith(chapterPrefix, Qt::CaseInsensitive)) line.prepend(chapterPrefix);
    if (!empty) appended += platform::kLineEnding;
    appended += line;
    empty = false;
  }
  return appended;
}

ProgressState ProgressStateFor(bool busy) {
  return busy ? ProgressState{true, true, 100, 50.0} : ProgressState{false, false, 100, 0.0};
}

}  // namespace project
