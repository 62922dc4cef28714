#pragma once

#include <exception>

#include "platform/core/file_item.h"

namespace ffmpeg_setup {

// Removes a file (or a link) of ours when it is there. A failure only leaves it for the next
// clean-up of the storage folder.
inline void RemoveFileIfPresent(const platform::FileItem& file) {
  if (file.IsNull() || !(file.Exists() || file.IsSymLink())) return;
  try {
    file.Remove();
  } catch (const std::exception&) {
  }
}

}  // namespace ffmpeg_setup
