#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace conversion {

// Chapter end times in milliseconds from the start of the book: running sums of the durations,
// a duration of 0 or less counting as 0.
QList<qint64> BuildChapterTimeline(const QList<qint64>& durationsMS);

// Text in front of each log line of a chapter: its display title (trimmed, or "Chapter " and
// its number from 1 when blank) and " - ".
QString ChapterLogPrefix(const QString& chapterTitle, qsizetype chapterNumber);

// Log prefix of the chapter that holds the elapsed time: the first chapter whose end is at or
// after it, or the last chapter when the time lies beyond every end. Empty when the time is
// negative, there are no chapter ends, or the chapter has no title entry.
QString ChapterPrefixForElapsedMS(qint64 elapsedMS, const QList<qint64>& chapterEndMS,
                                  const QStringList& chapterTitles);

// Number of chapters finished at the elapsed time: leading chapter ends not after it.
qsizetype FinishedChapterCount(qint64 elapsedMS, const QList<qint64>& chapterEndMS);

// The progress bar as it counts chapters.
struct ProgressBarState {
  bool indeterminate = true;
  int maximum = 0;
  double value = 0;
};

// How the bar is set when the final run starts: counting from 0 to the number of chapters, or
// busy (indeterminate) when there are none.
ProgressBarState ChapterAssemblyProgressStart(qsizetype chapterCount);

// The value the bar rises to for an elapsed time, or nothing when it stays: the bar never moves
// back, stops at its maximum, and is left alone while indeterminate or without chapters.
std::optional<int> ChapterAssemblyProgressRise(qint64 elapsedMS, const QList<qint64>& chapterEndMS,
                                               const ProgressBarState& bar);

}  // namespace conversion
