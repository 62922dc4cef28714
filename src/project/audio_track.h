#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace project {

// One source audio file of the book; every track becomes one chapter.
struct AudioTrack {
  AudioTrack() = default;
  // Takes the file (an absolute path; empty for none) and its display name. The chapter
  // title defaults to the display name without its last extension. DurationMS stays 0.
  AudioTrack(const QString& file, const QString& displayName);

  // "Pending" when there is no valid measurement, else [h:]mm:ss.
  QString DurationString() const;

  QString File;           // absolute path, or empty
  QString DisplayName;    // the name shown in the "File" column
  QString ChapterTitle;   // may be empty
  qint64 DurationMS = 0;  // 0 or less: not measured
};

using AudioTracks = QList<AudioTrack>;

// "Pending" for 0 or less; otherwise mm:ss below one hour and hh:mm:ss from one hour on.
// Milliseconds are cut off, and hours are not wrapped.
QString FormatDuration(qint64 ms);

// The value in the current locale's digits, with a "0" put in front of a single character.
QString Pad(qint64 value);

// Everything before the last "." of the name; the name itself when it holds no ".".
QString StripExtension(const QString& name);

}  // namespace project
