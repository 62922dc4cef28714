#include "conversion/ffmpeg_output.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace conversion {

namespace {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Digits with at most one full stop (a fraction only when allowed), after an optional plus
// sign. A minus sign is refused: FFmpeg writes a negative time as "-00:00:00.05", and that is
// no elapsed time even though its hours read as zero.
bool IsPlainNumber(QStringView text, bool allowFraction) {
  qsizetype i = 0;
  if (i < text.size() && text[i] == u'+') ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsAsciiDigit(text[i])) {
      digits = true;
    } else if (text[i] == u'.' && allowFraction && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

qint64 ExtractElapsedMS(const QString& line) {
  static const QString kKey = QStringLiteral("time=");
  const qsizetype at = line.indexOf(kKey, 0, Qt::CaseInsensitive);
  if (at < 0) return -1;
  QStringView value = QStringView(line).mid(at + kKey.size());
  const qsizetype blank = value.indexOf(u' ');
  if (blank >= 0) value = value.left(blank);
  value = value.trimmed();
  if (value.isEmpty()) return -1;

  const QList<QStringView> fields = value.split(u':');
  if (fields.size() != 3) return -1;
  // A field that is not a plain non-negative number makes the line carry no time.
  if (!IsPlainNumber(fields[0], false) || !IsPlainNumber(fields[1], false) ||
      !IsPlainNumber(fields[2], true)) {
    return -1;
  }
  bool ok = false;
  const double hours = fields[0].toDouble(&ok);
  if (!ok) return -1;
  const double minutes = fields[1].toDouble(&ok);
  if (!ok) return -1;
  const double seconds = fields[2].toDouble(&ok);
  if (!ok) return -1;

  const double ms = (hours * 3600.0 + minutes * 60.0 + seconds) * 1000.0;
  // Anything from 2^63 on does not fit a signed 64-bit integer: no time.
  if (!(ms < 9223372036854775808.0)) return -1;
  const double rounded = std::round(ms);
  if (!(rounded < 9223372036854775808.0)) return -1;
  return static_cast<qint64>(rounded);
}

qint64 ParseDecodedLengthMS(const QString& progressOutput) {
  static const QString kKey = QStringLiteral("out_time_us=");
  static const QString kProgressKey = QStringLiteral("progress=");
  static const QString kEnd = QStringLiteral("progress=end");
  // Each progress block ends with a "progress=" line; only the block that ends the run counts.
  std::optional<QString> blockValue;
  std::optional<QString> value;  // set only by the block that ends the run
  for (const QString& line : SplitOutputLines(progressOutput)) {
    if (line.startsWith(kKey)) {
      blockValue = line.mid(kKey.size());
    } else if (line.startsWith(kProgressKey)) {
      if (line == kEnd) value = blockValue;
      blockValue.reset();
    }
  }
  if (!value || value->isEmpty()) return -1;
  qint64 microseconds = 0;
  for (const QChar c : *value) {
    if (!IsAsciiDigit(c)) return -1;
    if (microseconds > (std::numeric_limits<qint64>::max() - 9) / 10) return -1;
    microseconds = microseconds * 10 + (c.unicode() - u'0');
  }
  if (microseconds <= 0) return -1;
  return (microseconds + 500) / 1000;
}

QStringList SplitOutputLines(const QString& block) {
  static const QRegularExpression kLineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
  QStringList lines;
  for (const QString& piece : block.split(kLineBreak)) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) lines << trimmed;
  }
  return lines;
}

}  // namespace conversion
