#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace conversion {

// A chapter's title as the book shows it: trimmed, or "Chapter " and its number (from 1) when
// blank.
QString ChapterDisplayTitle(const QString& chapterTitle, qsizetype chapterNumber);

// Escapes a value of FFmpeg's metadata file: a backslash before each "=", ";", "#", "\",
// CR and LF.
QString EscapeMetadataValue(const QString& value);

// The whole ";FFMETADATA1" text: the book title ("Audiobook" when blank) and one chapter per
// entry of chapterTitles, chapter k running from the end of chapter k-1 (0 for the first) to
// chapterEndMS[k]. A blank chapter title is written as "Chapter " and its number. Only as many
// chapters as both lists hold are written.
QString GenerateMetadataContent(const QString& bookTitle, const QStringList& chapterTitles,
                                const QList<qint64>& chapterEndMS);

}  // namespace conversion
