// Cost of adding one message to the activity log as the log grows. The log is appended to, so the
// cost per message should stay flat; rewriting the whole text for every message grows with the log.
// Prints the time per message for each log size and its ratio to the smallest log.

#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>
#include <cstdio>
#include <functional>

#include "platform/controls/text_area.h"
#include "project/reporting.h"

namespace {

const QString kMessage =
    QStringLiteral("frame=  123 fps= 45 q=-1.0 size=    1024kB time=00:01:02.03 bitrate= 128.0kbits/s\r\n");

// Appends only the new lines, as the window does.
void Append(platform::TextArea& log) {
  const QString added =
      project::LogTextToAppend(kMessage, QString(), false, log.Editor()->document()->isEmpty());
  if (!added.isEmpty()) log.AppendText(added);
}

// Reads the whole log, extends it and writes it back.
void Rewrite(platform::TextArea& log) {
  const QString added = project::LogTextToAppend(kMessage, QString(), false, log.Text().isEmpty());
  if (added.isEmpty()) return;
  log.SetText(log.Text() + added);
  log.MoveCaretToEnd();
}

double MicrosecondsPerMessage(int existingLines, int messages,
                              const std::function<void(platform::TextArea&)>& add) {
  platform::TextArea log;
  log.SetReadOnly(true);
  QStringList lines;
  for (int i = 0; i < existingLines; ++i) lines << kMessage.trimmed();
  log.SetText(lines.join(platform::kLineEnding));
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < messages; ++i) add(log);
  return static_cast<double>(timer.nsecsElapsed()) / 1000.0 / messages;
}

void Report(const char* name, int messages, const std::function<void(platform::TextArea&)>& add) {
  const int sizes[] = {1'000, 10'000, 40'000};
  double base = 0;
  for (const int size : sizes) {
    const double us = MicrosecondsPerMessage(size, messages, add);
    if (base == 0) base = us;
    std::printf("%-8s log of %6d lines: %9.1f us per message, ratio %6.2f\n", name, size, us, us / base);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  Report("append", 300, Append);
  Report("rewrite", 10, Rewrite);
  return 0;
}
