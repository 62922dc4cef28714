#pragma once

#include <QString>
#include <QStringList>

namespace conversion {

// Elapsed time in milliseconds of an FFmpeg status line ("time=HH:MM:SS.xx"), or -1 when the
// line carries none ("time=N/A", no "time=", an unreadable or negative value). Numbers are read
// the same in every locale.
qint64 ExtractElapsedMS(const QString& line);

// Length in milliseconds of the audio a decoding run reported: the "out_time_us=" value of the
// progress block that ends with "progress=end", rounded to the nearest millisecond. -1 when the
// output holds no such complete block (a cut or partial run) or its value is not a positive
// number of microseconds.
qint64 ParseDecodedLengthMS(const QString& progressOutput);

// Splits one block of FFmpeg output into lines: CR LF, a lone CR and a lone LF all end a line,
// so each progress update becomes a line of its own. Lines are trimmed; empty ones are dropped.
QStringList SplitOutputLines(const QString& block);

}  // namespace conversion
