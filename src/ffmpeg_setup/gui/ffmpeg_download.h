#pragma once

#include <QPointer>

#include "platform/core/file_item.h"
#include "platform/core/process_runner.h"

namespace ffmpeg_setup {

// Ends a running FFmpeg download when the application quits: curl is stopped (and waited for)
// without its completion being handled, the runner is dropped, and the partial archive (with its
// digest file) is removed. Both fields are left empty. Does nothing when no download runs.
void EndFFmpegDownload(QPointer<platform::ProcessRunner>& downloadShell,
                       platform::FileItem& downloadDestination);

}  // namespace ffmpeg_setup
