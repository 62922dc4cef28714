/*
 * Splits a command line into arguments with a small quote-tracking state machine, and quotes a
 * single argument so that splitting gives it back unchanged.
 */
#include "platform/core/command_line.h"

namespace platform {

QStringList SplitCommandLine(const QString& commandLine) {
  QStringList args;
  QString current;
  bool inArgument = false;
  bool inQuotes = false;
  const qsizetype n = commandLine.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = commandLine.at(i);
    if (inQuotes) {
      if (c == u'"') {
        // Inside quotes a doubled quote gives one literal quote, so "a""b" yields a"b; the index
        // skips the second quote.
        if (i + 1 < n && commandLine.at(i + 1) == u'"') {
          current += u'"';
          ++i;
        } else {
          inQuotes = false;
        }
      } else {
        current += c;
      }
      continue;
    }
    if (c == u' ' || c == u'\t') {
      if (inArgument) {
        args << current;
        current.clear();
        inArgument = false;
      }
      continue;
    }
    // An opening quote starts an argument even when nothing follows it, so "" yields one empty
    // argument.
    inArgument = true;
    if (c == u'"') {
      inQuotes = true;
    } else {
      current += c;
    }
  }
  if (inArgument) args << current;
  return args;
}

QString QuoteArgument(const QString& text) {
  QString quoted = text;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace platform
