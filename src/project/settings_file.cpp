#include "project/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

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
  const QDir base(baseFolder.isEmpty() ? QDir::currentPath() : baseFolder);
  return QDir::toNativeSeparators(base.absoluteFilePath(QDir::fromNativeSeparators(pathText)));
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
  QStringList trackLines;
  const QString body = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
  for (const QString& raw : SplitLines(body)) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    if (line.compare(kSettingsHeader, Qt::CaseInsensitive) == 0) {
      section = Section::Settings;
    } else if (line.compare(kTracksHeader, Qt::CaseInsensitive) == 0) {
      section = Section::Tracks;
    } else if (section == Section::Settings) {
      if (line.startsWith(kTitleKey, Qt::CaseInsensitive))
        result.settings.title = line.mid(kTitleKey.size());
      else if (line.startsWith(kOutputFieldKey, Qt::CaseInsensitive))
        result.settings.outputPath = line.mid(kOutputFieldKey.size());
      else if (line.startsWith(kOutputPathKey, Qt::CaseInsensitive))
        result.settings.outputPath = line.mid(kOutputPathKey.size());
    } else if (section == Section::Tracks) {
      trackLines << line;
    }
  }

  for (const QString& line : trackLines) {
    // A path may itself hold "|": prefer the first split whose path names an existing file.
    qsizetype split = line.indexOf(u'|');
    for (qsizetype at = split; at >= 0; at = line.indexOf(u'|', at + 1)) {
      const QString left = line.left(at);
      if (!left.trimmed().isEmpty() && fileExists(Absolute(left, baseFolder))) {
        split = at;
        break;
      }
    }
    LoadedTrackLine entry;
    entry.pathText = split < 0 ? line : line.left(split);
    entry.chapterTitle = split < 0 ? QString() : line.mid(split + 1);
    if (entry.pathText.trimmed().isEmpty()) continue;
    entry.path = Absolute(entry.pathText, baseFolder);
    entry.exists = fileExists(entry.path);
    if (entry.exists)
      result.settings.tracks.append({entry.path, entry.chapterTitle});
    else
      result.messages << messages::SkippedMissingFile(entry.pathText);
    result.trackLines.append(entry);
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
  QFile file(path);
  if (QFileInfo(path).isDir()) Fail(QStringLiteral("Is a directory"));
  if (!file.open(QIODevice::ReadOnly)) Fail(file.errorString());
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) Fail(file.errorString());
  // A folder is no file: a path's "|" never ends at a folder that happens to share its start.
  return ParseSettingsText(
      QString::fromUtf8(data),
      [](const QString& p) {
        const QFileInfo info(p);
        return info.exists() && !info.isDir();
      },
      QFileInfo(path).absolutePath());
}

}  // namespace project
