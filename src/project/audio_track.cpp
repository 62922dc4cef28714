/*
 * Builds tracks from files and formats durations and file names for display.
 */
#include "project/audio_track.h"

#include <QLocale>
#include <QStringList>

namespace project {

AudioTrack::AudioTrack(const QString& file, const QString& displayName) : File(file) {
  // With no file the display name is dropped as well, so both names stay empty.
  if (file.isEmpty()) return;
  DisplayName = displayName;
  ChapterTitle = StripExtension(displayName);
}

QString AudioTrack::DurationString() const {
  return FormatDuration(DurationMS);
}

QString FormatDuration(qint64 ms) {
  if (ms <= 0) return QStringLiteral("Pending");
  QStringList parts;
  if (ms > 3'599'999) parts << Pad(ms / 3'600'000);
  // Example: 3,725,000 ms is 3725 s, giving "01", then (3725 % 3600) / 60 = 2 as "02" and 3725 %
  // 60 = 5 as "05": "01:02:05".
  parts << Pad((ms / 1000 % 3600) / 60);
  parts << Pad(ms / 1000 % 60);
  return parts.join(u':');
}

QString Pad(qint64 value) {
  const QString text = QLocale().toString(value);
  return text.size() == 1 ? QStringLiteral("0") + text : text;
}

QString StripExtension(const QString& name) {
  const QStringList parts = name.split(u'.');
  if (parts.size() <= 1) return name;
  // "a.b.mp3" gives "a.b"; ".mp3" gives an empty name.
  return parts.first(parts.size() - 1).join(u'.');
}

}  // namespace project
