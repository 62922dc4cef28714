/*
 * Builds the About window's texts: the program name with a short extension removed, the dotted
 * version, and the credit lines. The name is trimmed by walking back from its end and counting a
 * surrogate pair as one code point. The extension is dropped only when a dot stands just before
 * the last three code points.
 */
#include "about/about_contents.h"

#include <QChar>
#include <QStringList>

#include "platform/core/file_item.h"

namespace about {

namespace {

// Index where the last `count` code points of `text` begin, or -1 when it holds fewer.
qsizetype StartOfLastCodePoints(QStringView text, int count) {
  qsizetype index = text.size();
  for (int i = 0; i < count; ++i) {
    if (index == 0) return -1;
    --index;
    // A low surrogate preceded by a high surrogate is one code point, so the index steps back over
    // both halves.
    if (index > 0 && text[index].isLowSurrogate() && text[index - 1].isHighSurrogate()) --index;
  }
  return index;
}

}  // namespace

QString ProgramName(QStringView executableDisplayName) {
  // For "Quendrove.exe" (13 units), the last three code points begin at 10, and unit 9 is '.', so
  // left(9) gives "Quendrove". A three-code-point name such as "abc" starts at 0 and is kept
  // whole.
  const qsizetype extensionBody = StartOfLastCodePoints(executableDisplayName, 3);
  if (extensionBody >= 1 && executableDisplayName[extensionBody - 1] == u'.')
    return executableDisplayName.left(extensionBody - 1).toString();
  return executableDisplayName.toString();
}

QString VersionText(qint64 major, qint64 minor, qint64 bug) {
  return QString::number(major) + u'.' + QString::number(minor) + u'.' + QString::number(bug);
}

QString CreditText() {
  const QStringList lines = {
      QStringLiteral("Written by: ") + kAuthorName,
      QStringLiteral("Released: December 2026"),
      QStringLiteral("Copyright \u00A9 ") + kAuthorName,
  };
  // Joined with the platform's line ending, which adds nothing before the first line or after the
  // last.
  return lines.join(platform::kLineEnding);
}

}  // namespace about
