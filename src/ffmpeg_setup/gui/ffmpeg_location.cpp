// Whether FFmpeg may be used, where it is, and the storage folder it is kept in.

#include <exception>

#include "ffmpeg_setup/download_source.h"
#include "ffmpeg_setup/messages.h"
#include "ffmpeg_setup/names.h"
#include "ffmpeg_setup/search_path.h"
#include "ffmpeg_setup/storage.h"
#include "main_window/win_main.h"
#include "platform/core/debug_output.h"
#include "platform/core/folders.h"

namespace messages = ffmpeg_setup::messages;

QString winMain::FFmpegExecutableName() {
  return ffmpeg_setup::FFmpegExecutableName();
}

QString winMain::FFmpegDownloadURL() {
  return ffmpeg_setup::FFmpegDownloadURL(ffmpeg_setup::DownloadBaseURL(),
                                         ffmpeg_setup::DownloadProcessor());
}

platform::FileItem winMain::GetFFmpegStorageFolder() {
  try {
#ifdef Q_OS_WIN
    const platform::FileItem parent = platform::ExecutableFile().Parent();
#else
    const platform::FileItem parent = platform::AppDataFolder();
#endif
    if (parent.IsNull()) return {};
    QString error;
    const QString folder = ffmpeg_setup::EnsureFFmpegStorageFolder(parent.Path(), &error);
    if (folder.isEmpty()) throw platform::IOError(error);
    return platform::FileItem(folder);
  } catch (const std::exception& e) {
    platform::DebugLog(messages::kStorageFolderError + QString::fromUtf8(e.what()));
    return {};
  }
}

bool winMain::EnsureFFmpegReady() {
  if (mFFmpegReady && !mFFmpegPath.isEmpty()) return true;
  const platform::FileItem found = LocateExistingFFmpeg();
  if (!found.IsNull()) {
    mFFmpegPath = found.NativePath();
    mFFmpegReady = true;
    UpdateConvertButtonState();
    return true;
  }
  if (mDownloadShell.isNull()) StartFFmpegDownload();
  return false;
}

platform::FileItem winMain::LocateExistingFFmpeg() {
  // A copy counts only with a runnable ffprobe beside it; an incomplete one is passed over.
  try {
    const platform::FileItem resources = platform::ResourcesFolder();
    if (!resources.IsNull()) {
      const QString found = ffmpeg_setup::FFmpegOfCompletePair(resources.Path());
      if (!found.isEmpty()) return platform::FileItem(found);
    }
  } catch (const std::exception&) {
    // An unreadable resources folder only means no copy there.
  }
  const platform::FileItem storage = GetFFmpegStorageFolder();
  if (!storage.IsNull()) {
    const QString found = ffmpeg_setup::FFmpegOfCompletePair(storage.Path());
    if (!found.isEmpty()) return platform::FileItem(found);
  }
#ifdef Q_OS_WIN
  return {};
#else
  // A system FFmpeg is used where it is, with the ffprobe beside it.
  const QString onPath = ffmpeg_setup::FindFFmpegOnSearchPath(platform::ProgramSearchPath());
  return onPath.isEmpty() ? platform::FileItem() : platform::FileItem(onPath);
#endif
}
