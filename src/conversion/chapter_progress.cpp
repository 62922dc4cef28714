/*
 * Turns chapter durations into running end times, then answers from those ends an elapsed time's
 * chapter log prefix and how far the chapter-counting bar rises. The list from
 * BuildChapterTimeline is the chapterEndMS that every other function here takes. Its ends never
 * decrease, so each search can stop at the first end that reaches the time.
 */
#include "conversion/chapter_progress.h"

#include <algorithm>
#include <climits>

#include "conversion/metadata.h"

namespace conversion {

QList<qint64> BuildChapterTimeline(const QList<qint64>& durationsMS) {
  QList<qint64> ends;
  ends.reserve(durationsMS.size());
  qint64 end = 0;
  for (const qint64 duration : durationsMS) {
    // Durations 3000, -5, 2000 give ends 3000, 3000, 5000. A non-positive duration still gets an
    // entry, so each index stays the chapter's index.
    if (duration > 0) end += duration;
    ends << end;
  }
  return ends;
}

QString ChapterLogPrefix(const QString& chapterTitle, qsizetype chapterNumber) {
  return ChapterDisplayTitle(chapterTitle, chapterNumber) + QStringLiteral(" - ");
}

QString ChapterPrefixForElapsedMS(qint64 elapsedMS, const QList<qint64>& chapterEndMS,
                                  const QStringList& chapterTitles) {
  if (elapsedMS < 0 || chapterEndMS.isEmpty()) return {};
  const auto found = std::find_if(chapterEndMS.cbegin(), chapterEndMS.cend(),
                                  [elapsedMS](qint64 end) { return end >= elapsedMS; });
  if (found != chapterEndMS.cend()) {
    const qsizetype index = found - chapterEndMS.cbegin();
    if (index >= chapterTitles.size()) return {};
    return ChapterLogPrefix(chapterTitles.at(index), index + 1);
  }
  if (chapterTitles.isEmpty()) return {};
  return ChapterLogPrefix(chapterTitles.last(), chapterTitles.size());
}

qsizetype FinishedChapterCount(qint64 elapsedMS, const QList<qint64>& chapterEndMS) {
  qsizetype done = 0;
  for (const qint64 end : chapterEndMS) {
    // With ends 3000, 3000, 5000 and 3000 ms elapsed, the count is 2.
    if (end > elapsedMS) break;
    ++done;
  }
  return done;
}

ProgressBarState ChapterAssemblyProgressStart(qsizetype chapterCount) {
  ProgressBarState bar;
  if (chapterCount <= 0) return bar;
  bar.indeterminate = false;
  // The count is clamped to INT_MAX because the bar holds an int.
  bar.maximum = static_cast<int>(std::min<qsizetype>(chapterCount, INT_MAX));
  bar.value = 0;
  return bar;
}

std::optional<int> ChapterAssemblyProgressRise(qint64 elapsedMS, const QList<qint64>& chapterEndMS,
                                               const ProgressBarState& bar) {
  if (elapsedMS < 0 || bar.indeterminate || chapterEndMS.isEmpty()) return std::nullopt;
  const qsizetype done = FinishedChapterCount(elapsedMS, chapterEndMS);
  const int value = static_cast<int>(std::min<qsizetype>(done, bar.maximum));
  if (value > bar.value) return value;
  return std::nullopt;
}

}  // namespace conversion
