#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/push_button.h"
#include "platform/controls/text_area.h"
#include "platform/controls/text_field.h"
#include "platform/controls/window.h"
#include "platform/core/file_item.h"
#include "platform/core/process_runner.h"
#include "project/audio_track.h"

class QAction;
class MainMenuBar;

// Test code reaches the window's private logic through a specialisation of this template.
template <typename Tag>
struct WinMainAccess;

// The main window: holds the program's state and most of its logic.
class winMain final : public platform::Window {
  Q_OBJECT

 public:
  // Builds the window: its design, its 22 controls and its menu handlers. Opening follows when
  // the window is first shown.
  winMain();
  ~winMain() override;
  winMain(const winMain&) = delete;
  winMain& operator=(const winMain&) = delete;

  // Construction.
  void _Layout();
  void CreateControls() override;
  void _CreateControls0();

  // Control accessors; null when no control of that name is registered.
  platform::Label* TitleLabel() const;
  platform::TextField* TitleField() const;
  platform::ListBox* FilesList() const;
  platform::PushButton* AddButton() const;
  platform::PushButton* RemoveButton() const;
  platform::PushButton* MoveUpButton() const;
  platform::PushButton* MoveDownButton() const;
  platform::Label* ChapterLabel() const;
  platform::TextField* ChapterField() const;
  platform::PushButton* ChapterApplyButton() const;
  platform::Label* OutputLabel() const;
  platform::TextField* OutputField() const;
  platform::PushButton* BrowseOutputButton() const;
  platform::PushButton* ConvertButton() const;
  platform::PushButton* StopButton() const;
  platform::PushButton* SaveSettingsButton() const;
  platform::PushButton* LoadSettingsButton() const;
  platform::ProgressBar* ProgressIndicator() const;
  platform::Label* StatusLabel() const;
  platform::Label* LogLabel() const;
  platform::PushButton* ClearLogButton() const;
  platform::TextArea* LogTextArea() const;

  // Design event methods: each forwards to its handler.
  void FilesList_SelectionChanged(platform::ListBox* sender);
  void AddButton_Pressed(platform::PushButton* sender);
  void RemoveButton_Pressed(platform::PushButton* sender);
  void MoveUpButton_Pressed(platform::PushButton* sender);
  void MoveDownButton_Pressed(platform::PushButton* sender);
  void ChapterField_TextChanged(platform::TextField* sender);
  void ChapterApplyButton_Pressed(platform::PushButton* sender);
  void BrowseOutputButton_Pressed(platform::PushButton* sender);
  void ConvertButton_Pressed(platform::PushButton* sender);
  void StopButton_Pressed(platform::PushButton* sender);
  void SaveSettingsButton_Pressed(platform::PushButton* sender);
  void LoadSettingsButton_Pressed(platform::PushButton* sender);
  void ClearLogButton_Pressed(platform::PushButton* sender);

  // Menu-item accessors of the window's menu bar.
  QAction* HelpMenu() const;
  QAction* HelpLicenseAgreement() const;
  QAction* HelpAbout() const;
  QAction* EditMenu() const;
  QAction* EditSelectAll() const;
  QAction* EditSeparator2() const;
  QAction* EditClear() const;
  QAction* EditPaste() const;
  QAction* EditCopy() const;
  QAction* EditCut() const;
  QAction* EditSeparator1() const;
  QAction* EditUndo() const;
  QAction* FileMenu() const;
  QAction* FileQuit() const;

  // Window events and menu handlers.
  void AddMenuHandlers(QObject* target);
  void Event_Closing();
  void Event_Opening();
  void Event_Resized();
  bool _HelpAbout_Action();
  bool _HelpLicenseAgreement_Action();

  // Loads a project file as Load Settings does with the file its dialog chose. Answers the log
  // lines of the tracks that were left out (a missing file, a track that could not be made).
  QStringList OpenSettingsFile(const platform::FileItem& chosen);
  // State that a conversion run from the command line waits on.
  bool FFmpegIsReady() const { return mFFmpegReady; }
  bool FFmpegIsDownloading() const { return !mDownloadShell.isNull(); }
  bool ConversionIsRunning() const { return mIsConverting; }
  // Shows the message in the status line and adds it to the log.
  void ReportStatus(const QString& message);

 protected:
  void DesignLayout() override;
  void Opening() override;
  void Resized() override;
  void Closing() override;

 private:
  template <typename Tag>
  friend struct WinMainAccess;

  // Tracks, reporting, durations, output file and the project file.
  void AddFilesPressed();
  void AddLogMessage(const QString& message);
  void AddTracksFromDialog(const QList<platform::FileItem>& files);
  void ApplyChapterEditor(bool refreshList);
  void BrowseOutputPressed();
  void ChapterApplyPressed();
  void ClearLogPressed();
  platform::FileItem DefaultOutputFile();
  void EnsureOutputFolder(const platform::FileItem& outputFile);
  qint64 FetchDurationMS(const platform::FileItem& file);
  QString GetFFprobePath();
  void LoadSettingsPressed();
  void MoveDownPressed();
  void MoveSelectedTrack(qint64 step);
  void MoveUpPressed();
  void OnChapterFieldTextChanged();
  void OnFilesSelectionChanged();
  QString QuotePath(const QString& path);
  void RefreshDurations(bool force);
  void RefreshFilesList(qint64 selectIndex);
  void RemoveFilesPressed();
  void SaveSettingsPressed();
  qint64 SelectedTrackIndex();
  QString UnixTimestampText();
  void UpdateChapterEditor();
  void UpdateConvertButtonState();
  void UpdateProgress(bool busy);
  void UpdateStatus(const QString& message);

  // FFmpeg provisioning.
  void CleanupStaleFFmpegArtifacts();
  void ClearDownloader();
  void DeleteFolderRecursive(const platform::FileItem& item);
  bool EnsureFFmpegReady();
  platform::FileItem ExtractFFmpegArchive(const platform::FileItem& archive,
                                          const platform::FileItem& destination);
  QString FFmpegDownloadURL();
  QString FFmpegExecutableName();
  platform::FileItem FindFFmpegExecutable(const platform::FileItem& folder);
  platform::FileItem GetFFmpegStorageFolder();
  bool HandleDownloadedArchive(const platform::FileItem& archive);
  platform::FileItem LocateExistingFFmpeg();
  void MakeExecutableIfNeeded(const platform::FileItem& file);
  void OnFFmpegDownloadCompleted(platform::ProcessRunner* runner);
  void StartFFmpegDownload();

  // Conversion.
  void BeginChapterAssemblyProgress();
  void BuildChapterTimeline();
  QString BuildFFmpegCommand(const platform::FileItem& outputFile);
  // Creates the hidden file beside the book that the final run writes; the book takes its
  // place only when whole (CommitBook). Throws std::exception.
  void CreateBookInProgress(const platform::FileItem& outputFile);
  void CommitBook();
  QString BuildReducedMP3Command(const platform::FileItem& source, const platform::FileItem& target);
  QString ChapterPrefixForElapsedMS(qint64 elapsedMS);
  void CleanupTempFiles();
  void ConvertPressed();
  platform::FileItem CreateTempFile(const QString& prefix, const QString& extension);
  bool EnsureTrackDurations();
  qint64 ExtractElapsedMS(const QString& line);
  QString GenerateMetadataContent(const QString& title);
  void OnConversionCompleted(platform::ProcessRunner* runner);
  void OnConversionDataAvailable(platform::ProcessRunner* runner);
  bool PrepareReducedTracks();
  QString QuoteForFFmpeg(const QString& path);
  void StartConversion(const platform::FileItem& outputFile);
  void StopConversionPressed();
  // Ends a running conversion because the window closes: asks FFmpeg to stop, ends it after a
  // few seconds, and removes the temporary files, the unfinished book among them.
  void StopConversionForShutdown();
  void UpdateChapterAssemblyProgress(qint64 elapsedMS);
  platform::FileItem WriteConcatFile();
  platform::FileItem WriteMetadataFile(const QString& content);

  // Where the project's save and open dialogs start.
  platform::FileItem ProjectDialogFolder() const;

  // Layout and configuration.
  void ConfigureControls();
  void LayoutControls();

  // State.
  QList<project::AudioTrack> mAudioTracks;
  // The file the final run writes, and the book it becomes.
  platform::FileItem mBookInProgress;
  platform::FileItem mBookTarget;
  QList<qint64> mChapterEndMS;
  QString mChapterLogPrefix;
  platform::FileItem mConcatFile;
  QPointer<platform::ProcessRunner> mConversionShell;
  platform::FileItem mDownloadDestination;
  QPointer<platform::ProcessRunner> mDownloadShell;
  QString mFFmpegPath;
  bool mFFmpegReady = false;
  bool mIsConverting = false;
  platform::FileItem mMetadataFile;
  QList<platform::FileItem> mReducedTrackFiles;
  bool mStopRequested = false;
  bool mUpdatingChapterEditor = false;
  // The project file last saved or loaded, where the project dialogs start.
  platform::FileItem mProjectFile;
};

// The one main window: the live one, or a new one when none is open.
winMain* winMainInstance();
