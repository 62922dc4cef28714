#include "project/reporting.h"

namespace project {

QStringList SplitLines(const QString& text) {
  QStringList lines;
  QString current;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines << current;
      current.clear();
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.isEmpty()) lines << current;
  return lines;
}

QString LogTextToAppend(const QString& message, const QString& chapterPrefix, bool converting,
                        bool logIsEmpty) {
  const QString trimmed = SplitLines(message).join(platform::kLineEnding).trimmed();
  if (trimmed.isEmpty()) return {};
  const bool usePrefix = converting && !chapterPrefix.trimmed().isEmpty();
  QString appended;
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
