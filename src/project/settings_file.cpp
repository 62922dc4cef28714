#include "project/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/file_item.h"
#include "project/messages.h"
#include "project/reporting.h"

namespace project {

namespace {

const QString kSettingsHeader = QStringLiteral("[Settings]");
const QString kTracksHeader = QStringLiteral("[Tracks]");
const QString kTitleKey = QStringLiteral("Title=");
const QString kOutputPathKey = QStringLiteral("OutputPath=");
const QString kOutputFieldKey = QStringLiteral("OutputField=");

bool HasLineBreak(const QString& value) {
  return value.contains(u'\n') || value.contains(u'\r');
}

[[noreturn]] void Fail(const QString& reason) {
  throw std::runtime_error(reason.toStdString());
}

void RefuseLineBreak(const QString& value, const QString& what) {
  if (HasLineBreak(value)) Fail(what + QStringLiteral(" contains a line break"));
}

QString Absolute(const QString& pathText, const QString& baseFolder) {
  const QDir base(baseFolder.isEmpty() ? platform::CurrentFolder() : baseFolder);
  return QDir::toNativeSeparators(base.absoluteFilePath(QDir::fromNativeSeparators(pathText)));
}

// A path the system takes has fewer bytes than PATH_MAX, and no name in it more than NAME_MAX.
constexpr qsizetype kMaxPathBytes = PATH_MAX - 1;
constexpr qsizetype kMaxNameBytes = NAME_MAX;

// At least the number of bytes the character takes in the file system's encoding (UTF-8).
qsizetype Utf8Bytes(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return 1;
  if (u < 0x800) return 2;
  if (c.isSurrogate()) return 2;  // a pair takes four
  return 3;
}

// Where a track line's path ends: at the first "|" whose left side names an existing file, or
// else at the first "|" (-1 for none). Only left sides the system could take as a path are
// tried, and at most kMaxSplitTries of them, so a line of many "|" costs one pass. Each try
// takes one from `triesLeft`, the file's budget.
qsizetype TrackLineSplit(QStringView line, const FileExistsPredicate& fileExists,
                         const QString& baseFolder, int& triesLeft) {
  const qsizetype first = line.indexOf(u'|');
  if (first < 0) return first;
  qsizetype pathBytes = 0;
  qsizetype nameBytes = 0;
  bool blank = true;
  int tries = 0;
  for (qsizetype at = 0; at < line.size(); ++at) {
    const QChar c = line.at(at);
    if (c == u'|' && !blank && nameBytes > 0 && nameBytes <= kMaxNameBytes) {
      if (tries == kMaxSplitTries || triesLeft == 0) break;
      ++tries;
      --triesLeft;
      if (fileExists(Absolute(line.left(at).toString(), baseFolder))) return at;
    }
    if (c == u'/') {
      if (nameBytes > kMaxNameBytes) break;  // no longer left side can name a file
      nameBytes = 0;
    } else {
      nameBytes += Utf8Bytes(c);
    }
    pathBytes += Utf8Bytes(c);
    if (pathBytes > kMaxPathBytes) break;
    if (!c.isSpace()) blank = false;
  }
  return first;
}

[[noreturn]] void RefuseEncoding(const char* encoding) {
  Fail(QStringLiteral("the file is not valid %1 text").arg(QLatin1StringView(encoding)));
}

// Whether every whole UTF-32 unit is a Unicode scalar value: at most U+10FFFF and no surrogate.
// Qt's decoder lets some larger units through as other characters, and passes surrogates, which
// may then pair up.
bool Utf32UnitsAreScalars(const QByteArray& data, bool bigEndian) {
  for (qsizetype at = 0; at + 4 <= data.size(); at += 4) {
    const uchar* bytes = reinterpret_cast<const uchar*>(data.constData()) + at;
    const quint32 unit = bigEndian ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
    if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF)) return false;
  }
  return true;
}

// The file's text: UTF-8, or UTF-16 or UTF-32 when a byte-order mark says so.
QString DecodeSettingsBytes(const QByteArray& data) {
  const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(data);
  const QStringConverter::Encoding encoding = marked.value_or(QStringConverter::Utf8);
  QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(data);
  // The decoders of UTF-16 and UTF-32 pass a cut last unit and a lone surrogate without an error.
  qsizetype unit = 1;
  if (encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE) unit = 2;
  if (encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE) unit = 4;
  const bool scalars = unit != 4 || Utf32UnitsAreScalars(data, encoding == QStringConverter::Utf32BE);
  if (decoder.hasError() || data.size() % unit != 0 || !scalars || !text.isValidUtf16()) {
    RefuseEncoding(QStringConverter::nameForEncoding(encoding));
  }
  return text;
}

// Refuses what is not a regular file, as the load names it.
void RequireRegularFile(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return;
  Fail(S_ISDIR(info.st_mode) ? QStringLiteral("Is a directory") : QStringLiteral("Not a regular file"));
}

}  // namespace

QString FormatSettingsText(const ProjectSettings& settings) {
  RefuseLineBreak(settings.title, QStringLiteral("the title"));
  RefuseLineBreak(settings.outputPath, QStringLiteral("the output path"));
  for (qsizetype i = 0; i < settings.tracks.size(); ++i) {
    const QString number = QString::number(i + 1);
    RefuseLineBreak(settings.tracks.at(i).path, QStringLiteral("the path of track ") + number);
    RefuseLineBreak(settings.tracks.at(i).chapterTitle,
                    QStringLiteral("the chapter title of track ") + number);
  }
  QStringList lines = {kSettingsHeader,
                       kTitleKey + settings.title,
                       kOutputPathKey + settings.outputPath,
                       kOutputFieldKey + settings.outputPath,
                       QString(),
                       kTracksHeader};
  for (const SettingsTrack& track : settings.tracks) lines << track.path + u'|' + track.chapterTitle;
  return lines.join(platform::kLineEnding) + platform::kLineEnding;
}

QString SuggestedSettingsFileName(const QString& title) {
  return platform::FileNameFromText(title.trimmed()) + QStringLiteral(" - settings.tavrel");
}

LoadResult ParseSettingsText(const QString& text, const FileExistsPredicate& fileExists,
                             const QString& baseFolder) {
  enum class Section { None, Settings, Tracks };
  Section section = Section::None;
  LoadResult result;
  // Lines are views into `text`: a large file is not copied line by line.
  QList<QStringView> trackLines;
  QStringView body(text);
  if (body.startsWith(QChar(0xFEFF))) body = body.mid(1);
  for (const QStringView raw : SplitLineViews(body)) {
    const QStringView line = raw.trimmed();
    if (line.isEmpty()) continue;
    if (line.compare(kSettingsHeader, Qt::CaseInsensitive) == 0) {
      section = Section::Settings;
    } else if (line.compare(kTracksHeader, Qt::CaseInsensitive) == 0) {
      section = Section::Tracks;
    } else if (section == Section::Settings) {
      if (line.startsWith(kTitleKey, Qt::CaseInsensitive))
        result.settings.title = line.mid(kTitleKey.size()).toString();
      else if (line.startsWith(kOutputFieldKey, Qt::CaseInsensitive))
        result.settings.outputPath = line.mid(kOutputFieldKey.size()).toString();
      else if (line.startsWith(kOutputPathKey, Qt::CaseInsensitive))
        result.settings.outputPath = line.mid(kOutputPathKey.size()).toString();
    } else if (section == Section::Tracks) {
      trackLines << line;
    }
  }

  result.trackLines.reserve(trackLines.size());
  int splitTriesLeft = kMaxSplitTriesPerFile;
  for (const QStringView line : trackLines) {
    // A path may itself hold "|": prefer the first split whose path names an existing file.
    const qsizetype split = TrackLineSplit(line, fileExists, baseFolder, splitTriesLeft);
    LoadedTrackLine entry;
    entry.pathText = (split < 0 ? line : line.left(split)).toString();
    entry.chapterTitle = split < 0 ? QString() : line.mid(split + 1).toString();
    if (entry.pathText.trimmed().isEmpty()) continue;
    entry.path = Absolute(entry.pathText, baseFolder);
    entry.exists = fileExists(entry.path);
    if (entry.exists)
      result.settings.tracks.append({entry.path, entry.chapterTitle});
    else
      result.messages << messages::SkippedMissingFile(entry.pathText);
    result.trackLines.append(std::move(entry));
  }
  return result;
}

void SaveSettingsFile(const QString& path, const ProjectSettings& settings) {
  const QByteArray data = FormatSettingsText(settings).toUtf8();
  QSaveFile file(path);
  // Unbuffered, so that a short write (disk full, size limit) shows in write()'s count: a
  // buffered QSaveFile flushes at commit and can commit a cut-off file without an error.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(file.errorString());
  // A short write is followed by another, which reports the reason (e.g. "No space left").
  for (qint64 written = 0; written < data.size();) {
    const qint64 n = file.write(data.constData() + written, data.size() - written);
    if (n <= 0) {
      const QString reason = file.errorString();
      file.cancelWriting();
      Fail(reason);
    }
    written += n;
  }
  if (!file.commit()) Fail(file.errorString());
}

LoadResult LoadSettingsFile(const QString& path) {
  const QByteArray encoded = QFile::encodeName(path);
  // What stat shows is no regular file is never opened: opening a FIFO lets a waiting writer
  // through, and opening a device can act on it.
  struct stat info {};
  if (::stat(encoded.constData(), &info) == 0) RequireRegularFile(info);
  // Opened without waiting, so that a file swapped in meanwhile cannot block the load, then
  // checked again on the opened file itself.
  const int fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // A socket cannot be opened at all.
  if (fd < 0) Fail(errno == ENXIO ? QStringLiteral("Not a regular file") : qt_error_string(errno));
  QFile file;  // closes the descriptor on every way out
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    Fail(file.errorString());
  }
  if (::fstat(fd, &info) != 0) Fail(qt_error_string(errno));
  RequireRegularFile(info);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const QString tooLarge =
      QStringLiteral("the file is larger than %1 MB").arg(kMaxSettingsFileBytes / (1024 * 1024));
  if (info.st_size > kMaxSettingsFileBytes) Fail(tooLarge);
  // Reads what the file holds, plus a byte to notice one that grew, then on in steps while it
  // grows, never past the limit: a load costs what its file costs.
  constexpr qint64 kStepBytes = 64 * 1024;
  QByteArray data;
  for (qint64 want = info.st_size + 1; want > 0;) {
    const QByteArray part = file.read(want);
    if (file.error() != QFileDevice::NoError) Fail(file.errorString());
    if (part.isEmpty()) break;
    data += part;
    if (data.size() > kMaxSettingsFileBytes) Fail(tooLarge);
    want = std::min(kStepBytes, kMaxSettingsFileBytes + 1 - data.size());
  }
  // A folder is no file: a path's "|" never ends at a folder that happens to share its start.
  return ParseSettingsText(
      DecodeSettingsBytes(data),
      [](const QString& p) {
        const QFileInfo info(p);
        return info.exists() && !info.isDir();
      },
      QFileInfo(path).absolutePath());
}

}  // namespace project
