/*
 * Gives every FFmpeg method of winMain a body that does no work: each void method returns at once,
 * the bool methods answer false, and the others answer an empty QString or a null FileItem. With
 * these bodies no download starts, no archive is unpacked and FFmpeg is never reported ready.
 */
#include "main_window/win_main.h"

// Placeholder bodies until the real logic lands.

void winMain::CleanupStaleFFmpegArtifacts() {}
void winMain::ClearDownloader() {}
void winMain::DeleteFolderRecursive(const platform::FileItem& /*item*/) {}
// Always false, so a caller that waits for FFmpeg goes on waiting and no download is started from
// here.
bool winMain::EnsureFFmpegReady() { return false; }
platform::FileItem winMain::ExtractFFmpegArchive(const platform::FileItem& /*archive*/, const platform::FileItem& /*destination*/) { return {}; }
QString winMain::FFmpegDownloadURL() { return {}; }
QString winMain::FFmpegExecutableName() { return {}; }
platform::FileItem winMain::FindFFmpegExecutable(const platform::FileItem& /*folder*/) { return {}; }
platform::FileItem winMain::GetFFmpegStorageFolder() { return {}; }
bool winMain::HandleDownloadedArchive(const platform::FileItem& /*archive*/) { return false; }
platform::FileItem winMain::LocateExistingFFmpeg() { return {}; }
void winMain::MakeExecutableIfNeeded(const platform::FileItem& /*file*/) {}
void winMain::OnFFmpegDownloadCompleted(platform::ProcessRunner* /*runner*/) {}
void winMain::StartFFmpegDownload() {}
