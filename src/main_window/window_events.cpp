#include <string>

#include "ffmpeg_setup/gui/ffmpeg_download.h"
#include "main_window/layout_rules.h"
#include "main_window/win_main.h"
#include "main_window/window_layout_target.h"
#include "platform/gui/application.h"

namespace {

// A control a step cannot do without.
template <class T>
T& Required(T* control, const char* name) {
  if (control == nullptr) {
    throw main_window::NilObjectException(std::string("the window has no control \"") + name + "\"");
  }
  return *control;
}

}  // namespace

void winMain::Event_Opening() {
  ConfigureControls();
  ReportStatus(QStringLiteral("Checking FFmpeg..."));
  if (!EnsureFFmpegReady()) return;
  ReportStatus(QStringLiteral("FFmpeg ready"));
  RefreshDurations(false);
}

void winMain::Event_Resized() { LayoutControls(); }

void winMain::Event_Closing() {
  // Nothing is asked and nothing is saved. The quit is requested even when ending a child
  // process fails, so a closed window never leaves the application running.
  struct QuitOnExit {
    ~QuitOnExit() { platform::Quit(0); }
  } quit;
  // Child processes would outlive the application and leave their files behind: curl and its
  // partial archive, FFmpeg and the conversion's temporary files.
  ffmpeg_setup::EndFFmpegDownload(mDownloadShell, mDownloadDestination);
  StopConversionForShutdown();
}

void winMain::ConfigureControls() {
  if (FilesList() == nullptr) return;

  Required(FilesList(), "FilesList").SetColumnCount(main_window::kFilesListColumnCount);
  Required(FilesList(), "FilesList").SetHasHeader(true);
  for (int column = 0; column < main_window::kFilesListColumnCount; ++column) {
    Required(FilesList(), "FilesList")
        .SetHeaderAt(column, QString(main_window::kFilesListColumnHeadings[column]));
  }
  Required(FilesList(), "FilesList").SetColumnWidths(QString(main_window::kFilesListColumnWidths));
  Required(FilesList(), "FilesList").SetRowSelectionType(main_window::kFilesListRowSelectionType);

  // The trimmed copy only decides; a path with spaces around it stays as typed.
  if (Required(OutputField(), "OutputField").Text().trimmed().isEmpty()) {
    const platform::FileItem defaultFile = DefaultOutputFile();
    if (!defaultFile.IsNull()) Required(OutputField(), "OutputField").SetText(defaultFile.NativePath());
  }

  Required(LogTextArea(), "LogTextArea").SetText(QString());
  Required(LogTextArea(), "LogTextArea").SetReadOnly(true);
  // Every status keeps the design font; a long one is elided after two lines.
  Required(StatusLabel(), "StatusLabel").SetLineLimit(2);

  UpdateProgress(false);
  LayoutControls();
  UpdateChapterEditor();
  UpdateConvertButtonState();
}

void winMain::LayoutControls() {
  main_window::WindowLayoutTarget target(*this);
  main_window::PlaceControls(target);
}
