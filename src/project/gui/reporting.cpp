/*
 * Routes messages to the status line and the activity log, and sets the progress bar from the busy
 * state; each step is skipped when its control is missing. ReportStatus writes one message to both
 * places.
 */
#include "project/reporting.h"

#include <QTextDocument>

#include "main_window/win_main.h"

void winMain::ReportStatus(const QString& message) {
  UpdateStatus(message);
  AddLogMessage(message);
}

void winMain::UpdateStatus(const QString& message) {
  if (auto* status = StatusLabel()) status->SetText(message);
}

void winMain::AddLogMessage(const QString& message) {
  platform::TextArea* log = LogTextArea();
  if (log == nullptr) return;
  // Only the new lines are built and appended, so a long log costs nothing per message.
  const QString appended = project::LogTextToAppend(message, mChapterLogPrefix, mIsConverting,
                                                    log->Editor()->document()->isEmpty());
  if (appended.isEmpty()) return;
  log->AppendText(appended);
}

void winMain::UpdateProgress(bool busy) {
  platform::ProgressBar* bar = ProgressIndicator();
  if (bar == nullptr) return;
  const project::ProgressState state = project::ProgressStateFor(busy);
  // The fields are applied in the order they are declared, so the maximum is set before the value.
  bar->SetVisible(state.visible);
  bar->SetIndeterminate(state.indeterminate);
  bar->SetMaximumValue(state.maximum);
  bar->SetValue(state.value);
}

void winMain::ClearLogPressed() {
  // Setting the empty text clears the whole log, so the next message is appended without a leading
  // line ending.
  if (auto* log = LogTextArea()) log->SetText(QString());
}
