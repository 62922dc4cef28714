#pragma once

#include <QStringList>

#include "platform/core/file_item.h"

namespace platform {

// Where the base folders are. The default answers the real locations; a test derives from it,
// overrides what it needs and installs it with SetFolderLocationsForTesting. The defaults build on
// each other: ResourcesFolder() is derived from ExecutableFolder(), which is derived from
// ExecutableFile().
class FolderLocations {
 public:
  virtual ~FolderLocations() = default;
  virtual FileItem ExecutableFile() const;    // The running program.
  virtual FileItem ExecutableFolder() const;  // Parent of ExecutableFile().
  // "resources" beside the executable when that folder exists (a build tree), otherwise the
  // installed data folder "../share/quendrove" next to the executable's folder.
  virtual FileItem ResourcesFolder() const;
  virtual FileItem DocumentsFolder() const;   // The user's Documents folder, or null.
  virtual FileItem TemporaryFolder() const;   // The private temporary folder of this process.
  // The user's data folder of this application (it may not exist yet), or null.
  virtual FileItem AppDataFolder() const;
  // The folders of the program search path (PATH), in order, as written there.
  virtual QStringList ProgramSearchPath() const;
};

FileItem ExecutableFile();
FileItem ExecutableFolder();  // Parent of ExecutableFile().
FileItem ResourcesFolder();
FileItem DocumentsFolder();  // Null when the system names none.
FileItem AppDataFolder();    // Null when the system names none.
QStringList ProgramSearchPath();
// A private folder of this process (mode 0700) under the system's temporary folder, created on
// first use and removed with its contents when the process exits. A lock file inside marks it as
// the folder of a running process. Throws IOError when it cannot be created.
FileItem TemporaryFolder();

// Where a file dialog starts: the folder of the first of the files (absolute path texts, empty
// ones skipped) whose folder exists, otherwise the Documents folder (null when there is none).
FileItem DialogStartFolder(const QStringList& files);

// The private temporary folder's name is this prefix and six letters or digits; its lock file.
inline const QString kTemporaryFolderPrefix = QStringLiteral("quendrove-");
inline const QString kTemporaryFolderLockName = QStringLiteral(".lock");

// Removes the private temporary folders that processes now dead left in baseFolder: folders of
// that naming, owned by this user and reached without a link, whose lock no live process holds.
// Each is opened once and worked on through that handle; links inside are removed as links, and
// the folder itself goes only while its name still leads to it. Folders without a lock are left
// alone. Failures are ignored.
void RemoveStaleTemporaryFolders(const QString& baseFolder);

// Installs folder locations for tests; nullptr restores the real ones. The caller keeps ownership.
void SetFolderLocationsForTesting(const FolderLocations* locations);

}  // namespace platform
