#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/file_item.h"

namespace project {

// Splits a text into lines; CR LF, a lone CR and a lone LF each end a line. A trailing line
// ending gives no extra empty line.
QStringList SplitLines(const QString& text);
// The same lines as views into `text`, which must outlive them.
QList<QStringView> SplitLineViews(QStringView text);

// The text AddLogMessage appends to the activity log: the message's non-blank lines, each
// trimmed, joined by the line ending, with a line ending in front when the log is not empty.
// While converting, a chapter prefix that is not blank goes in front of every line that does
// not already begin with it (letters compared without regard to case). An empty result means
// the log (and its insertion point) must not be touched.
QString LogTextToAppend(const QString& message, const QString& chapterPrefix, bool converting,
                        bool logIsEmpty);

// The progress bar's two states, set in the order of the fields.
struct ProgressState {
  bool visible = false;
  bool indeterminate = false;
  int maximum = 100;
  double value = 0.0;
};

// Busy: visible, indeterminate, 50 of 100. Idle: hidden, determinate, 0 of 100.
ProgressState ProgressStateFor(bool busy);

}  // namespace project
