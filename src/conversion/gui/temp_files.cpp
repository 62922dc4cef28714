/*
 * Creates, fills and removes the temporary files of a conversion on the main window: the concat
 * list of reduced tracks and the FFmpeg metadata text. Each writer takes a fresh name from
 * CreateTempFile. On any failure it logs, removes the partial file and answers a null FileItem.
 * CleanupTempFiles removes every temporary the window holds, including the book in progress, and
 * resets those members.
 */
#include <QStringList>

#include <exception>
#include <optional>

#include "conversion/chapter_progress.h"
#include "conversion/gui/run_support.h"
#include "conversion/messages.h"
#include "conversion/metadata.h"
#include "conversion/text_files.h"
#include "main_window/win_main.h"
#include "platform/core/debug_output.h"
#include "platform/core/folders.h"

namespace {

using conversion::ErrorText;
using conversion::RemoveQuietly;

// Both CR and LF are checked, since either one would split a concat list line in two.
bool HoldsLineBreak(const QString& text) {
  return text.contains(u'\n') || text.contains(u'\r');
}

}  // namespace

// A null FileItem means there is no temporary folder or a failure occurred. A file already at the
// name is removed first, so the caller starts with no file; the same prefix and timestamp text
// always give the same name.
platform::FileItem winMain::CreateTempFile(const QString& prefix, const QString& extension) {
  platform::FileItem folder;
  try {
    folder = platform::TemporaryFolder();
  } catch (const std::exception&) {
    return {};
  }
  if (folder.IsNull()) return {};
  try {
    const platform::FileItem file =
        folder.Child(conversion::TempFileName(prefix, UnixTimestampText(), extension));
    if (file.Exists() || file.IsSymLink()) file.Remove();
    return file;
  } catch (const std::exception& e) {
    platform::DebugLog(conversion::messages::kCreateTempFileError + ErrorText(e));
    return {};
  }
}

platform::FileItem winMain::WriteConcatFile() {
  const platform::FileItem file =
      CreateTempFile(conversion::kConcatPrefix, conversion::kTextExtension);
  if (file.IsNull()) return {};
  try {
    QStringList paths;
    for (const platform::FileItem& reduced : mReducedTrackFiles) {
      const QString path = reduced.NativePath();
      // The list is read line by line: a path with a line break cannot be written into it.
      if (HoldsLineBreak(path)) {
        throw platform::IOError(QStringLiteral("A path holds a line break: ") + path);
      }
      paths << path;
    }
    // Nothing comes back when there are fewer reduced files than tracks, for example 3 tracks but
    // 2 reduced files. The empty file is then removed.
    const std::optional<QString> text = conversion::ConcatListText(mAudioTracks.size(), paths);
    if (!text) {
      RemoveQuietly(file);
      return {};
    }
    platform::WriteTextFile(file, *text);
    return file;
  } catch (const std::exception& e) {
    platform::DebugLog(conversion::messages::kWriteConcatFileError + ErrorText(e));
    RemoveQuietly(file);
    return {};
  }
}

QString winMain::QuoteForFFmpeg(const QString& path) { return conversion::QuoteForFFmpeg(path); }

// Each member is reset after its removal, so a second call removes nothing more. Removal failures
// are ignored.
void winMain::CleanupTempFiles() {
  RemoveQuietly(mConcatFile);
  mConcatFile = {};
  RemoveQuietly(mMetadataFile);
  mMetadataFile = {};
  for (qsizetype i = 0; i < mReducedTrackFiles.size(); ++i) RemoveQuietly(mReducedTrackFiles.at(i));
  mReducedTrackFiles.clear();
  mChapterEndMS.clear();
  RemoveQuietly(mBookInProgress);
  mBookInProgress = {};
  mBookTarget = {};
}

QString winMain::GenerateMetadataContent(const QString& title) {
  QList<qint64> durations;
  // Durations go in track order, so chapter k of the timeline lines up with title k.
  for (const project::AudioTrack& track : mAudioTracks) durations << track.DurationMS;
  return conversion::GenerateMetadataContent(title, conversion::ChapterTitlesOf(mAudioTracks),
                                             conversion::BuildChapterTimeline(durations));
}

platform::FileItem winMain::WriteMetadataFile(const QString& content) {
  const platform::FileItem file =
      CreateTempFile(conversion::kMetadataPrefix, conversion::kTextExtension);
  if (file.IsNull()) return {};
  try {
    platform::WriteTextFile(file, content);
    return file;
  } catch (const std::exception& e) {
    platform::DebugLog(conversion::messages::kWriteMetadataFileError + ErrorText(e));
    RemoveQuietly(file);
    return {};
  }
}
