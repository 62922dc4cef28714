#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/file_item.h"

namespace platform {

// A file type for dialog filters: a name and its extensions, each with the leading dot (".mp3").
struct FileType {
  QString name;
  QStringList extensions;
};

// The name filter a Qt file dialog gets for a type: "name (*.ext ...)". On case-insensitive
// file systems the extensions are used as given; elsewhere each letter matches either case.
QString NameFilter(const FileType& type);

// The modal dialogs and the web browser. The shipped application uses the real ones; a test
// installs its own to answer or record them.
class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual FileItem ShowOpenDialog(const QString& prompt, const FileType& type,
                                  const FileItem& startFolder) = 0;
  virtual FileItem ShowSaveDialog(const QString& prompt, const QString& suggestedName, const FileType& type,
                                  const FileItem& startFolder) = 0;
  virtual void ShowMessageBox(const QString& text) = 0;
  virtual bool OpenURL(const QString& url) = 0;
};

// Modal open dialog over the active window, showing startFolder (a null item leaves the choice to
// the system); a null item when cancelled.
FileItem ShowOpenDialog(const QString& prompt, const FileType& type, const FileItem& startFolder = {});
// Modal save dialog over the active window, in startFolder, suggesting suggestedName (a name, not
// a path); a null item when cancelled. No extension is added to what the user typed.
FileItem ShowSaveDialog(const QString& prompt, const QString& suggestedName, const FileType& type,
                        const FileItem& startFolder = {});
// Modal message box with one text and an OK button.
void ShowMessageBox(const QString& text);
// Opens a URL in the default web browser; false when that fails.
bool OpenURL(const QString& url);

// For a run without a user (a conversion from the command line): a message box writes its text
// to the standard error output, file dialogs are cancelled and no browser is opened.
void UseConsoleDialogs();

// Installs a dialog service for tests; nullptr restores the real dialogs. The caller keeps
// ownership.
void SetDialogServiceForTesting(DialogService* service);

}  // namespace platform
