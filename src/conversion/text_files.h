#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/core/file_item.h"

namespace conversion {

// Prefixes and extensions of the temporary files.
inline const QString kConcatPrefix = QStringLiteral("concat");
inline const QString kMetadataPrefix = QStringLiteral("metadata");
inline const QString kTextExtension = QStringLiteral(".txt");
inline const QString kMP3Extension = QStringLiteral(".mp3");

// Name of a temporary file: prefix, "-", the timestamp text, extension (with its dot).
QString TempFileName(const QString& prefix, const QString& timestampText, const QString& extension);

// Name prefix of the reduced MP3 of track number (from 1): "reduced-" and the number.
QString ReducedTrackPrefix(qsizetype trackNumber);

// A path in the single-quote quoting of FFmpeg's concat list. Backslashes become slashes on
// Windows only; each apostrophe closes the quote, is escaped and reopens it.
QString QuoteForFFmpeg(const QString& path);

// Text of the concat list: one "file '<path>'" line per track, every line ended. Lists the
// first trackCount paths; nothing when there are fewer reduced files than tracks.
std::optional<QString> ConcatListText(qsizetype trackCount, const QStringList& reducedPaths);

}  // namespace conversion
