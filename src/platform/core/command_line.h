#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Executable suffix of this platform: "" on Linux, ".exe" on Windows.
#ifdef Q_OS_WIN
inline constexpr char kExecutableSuffix[] = ".exe";
#else
inline constexpr char kExecutableSuffix[] = "";
#endif

// Splits a command line into arguments: the exact inverse of double-quote quoting.
// Blanks separate arguments outside quotes; inside quotes a doubled quote is one literal
// quote; a backslash is an ordinary character; "" is an empty argument.
QStringList SplitCommandLine(const QString& commandLine);

// Wraps a text in double quotes and doubles any double quote inside it.
QString QuoteArgument(const QString& text);

}  // namespace platform
