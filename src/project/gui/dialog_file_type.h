#pragma once

#include "platform/gui/dialogs.h"
#include "project/file_types.h"

namespace project {

// The dialog filter of one of the program's file types.
inline platform::FileType DialogFileType(const FileType& type) {
  return platform::FileType{type.name, type.extensions};
}

}  // namespace project
