#pragma once

#include <QString>

// Every user-facing and log text of the project code, so that the window and the
// logic use the same words.
namespace project::messages {

// Duration probing (activity log).
inline QString FetchFileIsNil() {
  return QStringLiteral("FetchDurationMS: file is Nil");
}
inline QString FetchFFmpegPathEmpty() {
  return QStringLiteral("FetchDurationMS: mFFmpegPath is empty");
}
inline QString FetchFileDoesNotExist(const QString& nativePath) {
  return QStringLiteral("FetchDurationMS: file does not exist: ") + nativePath;
}
inline QString FetchNotARegularFile(const QString& nativePath) {
  return QStringLiteral("FetchDurationMS: not a regular file: ") + nativePath;
}
inline QString FetchFFprobeNotFound() {
  return QStringLiteral("FetchDurationMS: ffprobe not found");
}
inline QString FFprobeNotFoundAt(const QString& nativeFolder) {
  return QStringLiteral("ffprobe not found at: ") + nativeFolder;
}
inline QString Running(const QString& commandLine) {
  return QStringLiteral("Running: ") + commandLine;
}
inline QString ExitCodeResult(int exitCode, const QString& output) {
  return QStringLiteral("Exit code: ") + QString::number(exitCode) + QStringLiteral(", Result: ") +
         output.trimmed();
}

// "<method> error: <message>": internal failures (debugger output) and failed tool steps (log).
inline QString MethodError(const QString& method, const QString& message) {
  return method + QStringLiteral(" error: ") + message;
}

// Dialog prompts.
inline QString AddFilePrompt() {
  return QStringLiteral("Select an audio file to add");
}
inline QString OutputPrompt() {
  return QStringLiteral("Choose the destination for the .m4b file");
}
inline QString SaveSettingsPrompt() {
  return QStringLiteral("Save audiobook settings");
}
inline QString LoadSettingsPrompt() {
  return QStringLiteral("Load audiobook settings");
}

// Status line and log (through ReportStatus), each followed by a failure's message.
inline QString UnableToOpenFileDialog(const QString& reason) {
  return QStringLiteral("Unable to open file dialog: ") + reason;
}
inline QString UnableToSelectOutput(const QString& reason) {
  return QStringLiteral("Unable to select output: ") + reason;
}
inline QString UnableToSelectSaveLocation(const QString& reason) {
  return QStringLiteral("Unable to select save location: ") + reason;
}
inline QString UnableToSaveSettings(const QString& reason) {
  return QStringLiteral("Unable to save settings: ") + reason;
}
inline QString UnableToSelectSettingsFile(const QString& reason) {
  return QStringLiteral("Unable to select settings file: ") + reason;
}
inline QString UnableToLoadSettings(const QString& reason) {
  return QStringLiteral("Unable to load settings: ") + reason;
}
inline QString SettingsFileNotFound() {
  return QStringLiteral("Settings file not found.");
}
// The name only, without the folder.
QString SettingsSavedTo(const QString& filePath);
QString SettingsLoadedFrom(const QString& filePath);

// Loading tracks (activity log).
inline QString SkippedMissingFile(const QString& pathText) {
  return QStringLiteral("Skipped missing file: ") + pathText;
}
inline QString CouldNotLoadTrack(const QString& pathText, const QString& reason) {
  return QStringLiteral("Could not load track: ") + pathText + QStringLiteral(" (") + reason +
         QStringLiteral(")");
}

}  // namespace project::messages
