/*
 * Small helpers for the conversion window: quiet file removal, gathering chapter titles, and a
 * polling loop. The loop runs one child process, passes its output on and reacts to a stop flag
 * that the events it processes may set.
 */
#include "conversion/gui/run_support.h"

#include <memory>

#include "conversion/commands.h"
#include "platform/core/events.h"
#include "platform/core/process_runner.h"

namespace conversion {

void RemoveQuietly(const platform::FileItem& file) {
  try {
    if (!file.IsNull() && (file.Exists() || file.IsSymLink())) file.Remove();
  } catch (const std::exception&) {
  }
}

QStringList ChapterTitlesOf(const project::AudioTracks& tracks) {
  QStringList titles;
  titles.reserve(tracks.size());
  for (const project::AudioTrack& track : tracks) titles << track.ChapterTitle;
  return titles;
}

int RunPolled(QObject* owner, const QString& commandLine, const bool& stopRequested, OnStop onStop,
              const std::function<void(const QString&)>& output) {
  // Deleting the runner ends a process that still runs.
  const auto runner = std::make_unique<platform::ProcessRunner>(owner);
  runner->setObjectName(kPolledRunnerName);
  runner->Start(commandLine);
  while (runner->IsRunning()) {
    // With AskToStop, Close runs only when writing the stop request fails, and the request is
    // written again on each pass while the flag holds. Close failures are swallowed, so the loop
    // keeps draining output until IsRunning turns false.
    if (stopRequested && (onStop == OnStop::End || !runner->Write(StopRequestText()))) {
      try {
        runner->Close();
      } catch (const std::exception&) {
      }
    }
    const QString text = runner->ReadAll();
    if (!text.isEmpty()) output(text);
    platform::WaitForEvents(kPollMilliseconds);
  }
  // Output that arrived after the last pass is read once more, so none is lost.
  const QString rest = runner->ReadAll();
  if (!rest.isEmpty()) output(rest);
  return runner->ExitCode();
}

}  // namespace conversion
