#pragma once

#include <QString>

namespace ffmpeg_setup {

// Whether an entry directly in the storage folder is a download leftover, by its name in lower
// case: "ffmpeg-extract-..." (an extraction folder), "ffmpeg-install-..." (a copy of an
// installation that did not finish), or "ffmpeg-" ending in ".zip", ".tar.xz" (an archive) or
// ".sha256" (an archive's digest file). The installed programs are not.
bool IsStaleFFmpegArtifactName(const QString& name);

// Removes a file, or a folder with everything in it, as far as possible and silently. A symbolic
// link is removed itself; what it points to is never touched.
void DeleteFolderRecursive(const QString& path);

// Removes every leftover entry of the storage folder. Answers a warning for the activity log
// ("Cleanup warning: ..."), or empty.
QString CleanupStaleFFmpegArtifacts(const QString& storageFolder);

}  // namespace ffmpeg_setup
