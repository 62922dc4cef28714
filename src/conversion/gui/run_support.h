#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

#include "platform/core/file_item.h"
#include "project/audio_track.h"

// Helpers the conversion's window methods share.
namespace conversion {

// Object name of the runner of a polled FFmpeg run (a reduction or a measurement), so that a
// shutdown finds it among the window's children.
inline const QString kPolledRunnerName = QStringLiteral("conversion.polledRunner");

// How long one pass of a polling loop waits for process output or user-interface events.
inline constexpr int kPollMilliseconds = 50;

// How long a shutdown waits for FFmpeg to finish its file after "q" before ending it.
inline constexpr int kShutdownGraceMilliseconds = 5000;

inline QString ErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Removes a file (or a link) when it is there; every failure is ignored.
void RemoveQuietly(const platform::FileItem& file);

// The chapter titles of the tracks, in order.
QStringList ChapterTitlesOf(const project::AudioTracks& tracks);

// What a polled run does once a stop was requested.
enum class OnStop {
  AskToStop,  // write the stop request on every pass, and let the process finish
  End,        // end the process at once: its result is of no use any more
};

// Runs one command line as a child of owner and waits for it by polling: each pass acts on a
// stop request as onStop says while stopRequested holds, hands new output (as it arrived, when
// not empty) to output, and waits briefly for process output or user-interface events, which are
// processed then. Returns the exit code once the process has ended. Throws std::exception when
// the process cannot be started or the platform fails; the process is ended then.
int RunPolled(QObject* owner, const QString& commandLine, const bool& stopRequested, OnStop onStop,
              const std::function<void(const QString&)>& output);

}  // namespace conversion
