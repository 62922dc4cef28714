#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace project {

// One track as the settings file stores it.
struct SettingsTrack {
  QString path;  // native path of the track's file; empty for a track without a file
  QString chapterTitle;
  bool operator==(const SettingsTrack&) const = default;
};

// The project a settings file holds.
struct ProjectSettings {
  QString title;
  QString outputPath;
  QList<SettingsTrack> tracks;
  bool operator==(const ProjectSettings&) const = default;
};

// The file's text: the "[Settings]" section with "Title=", "OutputPath=" and "OutputField=", an
// empty line, then the "[Tracks]" section with one "path|chapter title" line per track. Every line
// ends with the platform's line ending. Values are written unchanged. Throws std::runtime_error
// with the reason when a value holds a line break, which the format cannot carry.
QString FormatSettingsText(const ProjectSettings& settings);

// The name the save dialog suggests: the trimmed title as a file name, followed by
// " - settings.tavrel".
QString SuggestedSettingsFileName(const QString& title);

// One track line of a loaded file, in file order. Lines with an empty path are left out.
struct LoadedTrackLine {
  QString pathText;  // the path as the file writes it
  QString path;      // the same, made absolute
  QString chapterTitle;
  bool exists = false;
};

struct LoadResult {
  ProjectSettings settings;           // title, output path and the tracks whose file exists
  QList<LoadedTrackLine> trackLines;  // every track line, existing or not, in file order
  QStringList messages;               // "Skipped missing file: " lines for the missing ones
};

// Whether a file (not a folder) exists at an absolute path.
using FileExistsPredicate = std::function<bool(const QString& absolutePath)>;

// At most this many left sides of "|" are tried against the file system per track line, and at
// most kMaxSplitTriesPerFile in the whole file; past that, lines split at their first "|".
inline constexpr int kMaxSplitTries = 32;
inline constexpr int kMaxSplitTriesPerFile = 4096;
// A larger settings file is refused before it is read.
inline constexpr qint64 kMaxSettingsFileBytes = 64 * 1024 * 1024;

// Parses a settings file's text. Accepts a leading byte-order mark and CR LF, LF or CR line
// endings; headers and keys match in any letter case; the last "Title=" and the last of
// "OutputPath="/"OutputField=" win. A track line is split at the first "|" whose left side names
// an existing file, or else at its first "|"; a line without "|" is a path alone. Only left sides
// that could be a path on this system are tried, the first kMaxSplitTries of them, and no more
// than kMaxSplitTriesPerFile in all. Relative paths count from `baseFolder` (the current folder
// when empty).
LoadResult ParseSettingsText(const QString& text, const FileExistsPredicate& fileExists,
                             const QString& baseFolder = {});

// Writes the settings file atomically: on failure the earlier file at `path` stays whole. Throws
// std::runtime_error with the reason.
void SaveSettingsFile(const QString& path, const ProjectSettings& settings);

// Reads and parses a settings file; relative track paths count from the file's folder, and a
// folder counts as no file. The text is UTF-8, or UTF-16 or UTF-32 with a byte-order mark.
// Throws std::runtime_error with the reason when the path is not a regular file after links (a
// folder, a FIFO, a device, a socket: opened without waiting, then refused), cannot be read, is larger than
// kMaxSettingsFileBytes, or is not valid text in its encoding.
LoadResult LoadSettingsFile(const QString& path);

}  // namespace project
