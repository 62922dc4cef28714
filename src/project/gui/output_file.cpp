/*
 * Handles the output file in the main window: choosing it through a save dialog, finding the
 * default under the Documents folder, and creating its missing parent folder. Each failure thrown
 * by the platform is caught here. Dialog failures go to the status line and log; the others go
 * only to debugger output.
 */
#include "project/output_file.h"

#include <exception>

#include "main_window/win_main.h"
#include "platform/core/debug_output.h"
#include "platform/core/folders.h"
#include "platform/gui/dialogs.h"
#include "project/file_types.h"
#include "project/gui/dialog_file_type.h"
#include "project/messages.h"

namespace msg = project::messages;

void winMain::BrowseOutputPressed() {
  const QString title = TitleField() ? TitleField()->Text() : QString();
  const QString suggestion = project::SuggestedOutputFileName(title);
  platform::FileItem chosen;
  try {
    const QString output = OutputField() ? OutputField()->Text().trimmed() : QString();
    // The dialog starts from a folder derived from the current output text and offers only the
    // .m4b filter.
    chosen = platform::ShowSaveDialog(msg::OutputPrompt(), suggestion,
                                      project::DialogFileType(project::FileTypeGroup1::Audiobook()),
                                      platform::DialogStartFolder({output}));
  } catch (const std::exception& e) {
    ReportStatus(msg::UnableToSelectOutput(QString::fromUtf8(e.what())));
    return;
  }
  // A cancelled dialog leaves the output field and the buttons untouched.
  if (chosen.IsNull()) return;
  if (OutputField()) OutputField()->SetText(chosen.NativePath());
  // The convert button depends on whether an output path is set, so it is rechecked after the
  // field changes.
  UpdateConvertButtonState();
}

platform::FileItem winMain::DefaultOutputFile() {
  try {
    const platform::FileItem documents = platform::DocumentsFolder();
    if (documents.IsNull()) return {};
    return platform::FileItem(project::DefaultOutputFilePath(documents.NativePath()));
  } catch (const std::exception& e) {
    platform::DebugLog(msg::MethodError(QStringLiteral("DefaultOutputFile"), QString::fromUtf8(e.what())));
    return {};
  }
}

void winMain::EnsureOutputFolder(const platform::FileItem& outputFile) {
  if (outputFile.IsNull()) return;
  try {
    if (const std::optional<QString> error = project::EnsureOutputFolder(outputFile.NativePath())) {
      platform::DebugLog(msg::MethodError(QStringLiteral("EnsureOutputFolder"), *error));
    }
  } catch (const std::exception& e) {
    platform::DebugLog(msg::MethodError(QStringLiteral("EnsureOutputFolder"), QString::fromUtf8(e.what())));
  }
}
