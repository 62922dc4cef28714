// Checking, unpacking and installing a downloaded FFmpeg archive, and clearing up after it.

#include <QStringList>
#include <exception>

#include "ffmpeg_setup/cleanup.h"
#include "ffmpeg_setup/commands.h"
#include "ffmpeg_setup/digest.h"
#include "ffmpeg_setup/gui/file_removal.h"
#include "ffmpeg_setup/install.h"
#include "ffmpeg_setup/messages.h"
#include "ffmpeg_setup/names.h"
#include "main_window/win_main.h"
#include "platform/core/debug_output.h"
#include "platform/core/process_runner.h"

namespace messages = ffmpeg_setup::messages;

namespace {

// Exception text from what() is read as UTF-8 so that it can be appended to the log messages.
QString MessageOf(const std::exception& e) {
  return QString::fromUtf8(e.what());
}

// Fetches the digest the host publishes with the archive (its digest file, or the release's
// digest list) into the storage folder and compares it with the archive's SHA-256. Answers why
// the archive is refused, or empty when it matches. The digest file is removed again.
QString RefusalOfArchive(const platform::FileItem& archive, const platform::FileItem& storage,
                         const QString& archiveURL) {
  const platform::FileItem digestFile = storage.Child(ffmpeg_setup::DigestFileName(archive.Name()));
  // Any earlier digest file is removed first, so VerifyArchiveDigest reads only what this download
  // wrote.
  ffmpeg_setup::RemoveFileIfPresent(digestFile);
  QString refusal;
  try {
    const platform::ProcessResult run = platform::RunProcess(
        ffmpeg_setup::BuildCurlDigestCommand(digestFile.NativePath(), ffmpeg_setup::DigestURL(archiveURL)));
    // A non-zero curl exit refuses the archive with that exit code in the message, and the digest
    // is not compared.
    if (run.exitCode != 0) {
      refusal = messages::DigestDownloadFailed(run.exitCode);
    } else {
      const ffmpeg_setup::DigestCheck check = ffmpeg_setup::VerifyArchiveDigest(
          archive.Path(), digestFile.Path(), ffmpeg_setup::ListedArchiveName(archiveURL));
      // check.reason is used only on a mismatch, so a matching archive leaves refusal empty.
      if (!check.matches) refusal = check.reason;
    }
  } catch (const std::exception& e) {
    // An exception while fetching or comparing also refuses the archive, so the archive never
    // passes when the check did not finish.
    refusal = messages::kDigestDownloadError + MessageOf(e);
  }
  // This runs after the catch as well, so the digest file is removed on every path.
  ffmpeg_setup::RemoveFileIfPresent(digestFile);
  return refusal;
}

}  // namespace

bool winMain::HandleDownloadedArchive(const platform::FileItem& archive) {
  // A null or missing archive fails quietly, with nothing logged.
  if (archive.IsNull() || !archive.Exists()) return false;
  const platform::FileItem storage = GetFFmpegStorageFolder();
  if (storage.IsNull()) return false;

  // Nothing of an archive that does not match its published digest is unpacked.
  const QString refusal = RefusalOfArchive(archive, storage, FFmpegDownloadURL());
  if (!refusal.isEmpty()) {
    AddLogMessage(refusal);
    return false;
  }

  platform::FileItem extraction;
  try {
    // The timestamp text keeps this folder name apart from the archive name and from the folders
    // of other runs.
    extraction = storage.Child(ffmpeg_setup::ExtractionFolderName(UnixTimestampText()));
    // A fresh folder: whatever an earlier run left under this name is not searched.
    DeleteFolderRecursive(extraction);
    extraction.CreateFolder();
  } catch (const std::exception& e) {
    platform::DebugLog(messages::kExtractionFolderError + MessageOf(e));
    return false;
  }

  // A null result means unpacking failed or no ffmpeg was found; ExtractFFmpegArchive has already
  // logged why.
  const platform::FileItem found = ExtractFFmpegArchive(archive, extraction);
  if (found.IsNull()) {
    DeleteFolderRecursive(extraction);
    return false;
  }

  // ffmpeg is installed only together with the ffprobe beside it.
  const QString ffprobe = ffmpeg_setup::FindFFprobeBeside(found.Path());
  if (ffprobe.isEmpty()) {
    AddLogMessage(messages::CouldNotFindFFprobe());
    DeleteFolderRecursive(extraction);
    return false;
  }

  bool installed = false;
  QString error;
  // The copies are installed from the extraction folder, so mFFmpegPath points at the storage
  // folder's copy and not at the extracted file that is deleted below.
  if (ffmpeg_setup::InstallFFmpegCopies(found.Path(), ffprobe, storage.Path(), &error)) {
    mFFmpegPath = storage.Child(FFmpegExecutableName()).NativePath();
    mFFmpegReady = true;
    UpdateConvertButtonState();
    installed = true;
  } else {
    platform::DebugLog(messages::kMoveError + error);
  }

  // The extraction folder and the archive are removed whether or not installation succeeded; on
  // the earlier returns the archive stays where it is.
  DeleteFolderRecursive(extraction);
  ffmpeg_setup::RemoveFileIfPresent(archive);
  return installed;
}

platform::FileItem winMain::ExtractFFmpegArchive(const platform::FileItem& archive,
                                                 const platform::FileItem& destination) {
  try {
    const QString command =
        ffmpeg_setup::BuildExtractArchiveCommand(archive.NativePath(), destination.NativePath());
    AddLogMessage(messages::kExtracting + command);
    const platform::ProcessResult run = platform::RunProcess(command);
    if (run.exitCode != 0) {
      // The exit code and the shell output both go to the activity log, so the user sees why
      // unpacking stopped.
      AddLogMessage(messages::kExtractionFailedWithExitCode + QString::number(run.exitCode));
      AddLogMessage(messages::kShellResult + run.output);
      return {};
    }
    // The unpacked tree is searched only after the command succeeded, because the archive's inner
    // folder layout is not fixed.
    const platform::FileItem found = FindFFmpegExecutable(destination);
    if (found.IsNull()) {
      AddLogMessage(messages::CouldNotFindFFmpeg());
      return {};
    }
    AddLogMessage(messages::kFoundFFmpegAt + found.NativePath());
    return found;
  } catch (const std::exception& e) {
    // Any exception while building or running the command ends as a null item with the reason
    // logged.
    AddLogMessage(messages::kExtractError + MessageOf(e));
    return {};
  }
}

platform::FileItem winMain::FindFFmpegExecutable(const platform::FileItem& folder) {
  if (folder.IsNull()) return {};
  QStringList debugLines;
  // The search's own diagnostics go to the debugger output, not the activity log.
  const QString found = ffmpeg_setup::FindFFmpegExecutable(folder.Path(), &debugLines);
  for (const QString& line : debugLines) platform::DebugLog(line);
  return found.isEmpty() ? platform::FileItem() : platform::FileItem(found);
}

void winMain::MakeExecutableIfNeeded(const platform::FileItem& file) {
  if (file.IsNull()) return;
  // The false answer is turned into an IOError, so callers inside a try block handle it like other
  // file failures.
  if (!ffmpeg_setup::MakeExecutableIfNeeded(file.Path())) {
    throw platform::IOError(QStringLiteral("cannot make runnable: ") + file.NativePath());
  }
}

void winMain::CleanupStaleFFmpegArtifacts() {
  const platform::FileItem storage = GetFFmpegStorageFolder();
  if (storage.IsNull()) return;
  // An empty warning means the clean-up had nothing to report.
  const QString warning = ffmpeg_setup::CleanupStaleFFmpegArtifacts(storage.Path());
  if (!warning.isEmpty()) AddLogMessage(warning);
}

void winMain::DeleteFolderRecursive(const platform::FileItem& item) {
  if (item.IsNull()) return;
  ffmpeg_setup::DeleteFolderRecursive(item.Path());
}
