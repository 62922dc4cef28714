#pragma once

#include <functional>

namespace platform {

// Sets up how this process ends; called once at start-up, after the application object exists:
// - SIGTERM, SIGINT and SIGHUP close the windows and quit with 0, as File > Exit does. The
//   signal handler only wakes the event loop, which does the work. A second such signal during
//   that shutdown ends the process at once. A signal ignored when the process started (nohup, a
//   background job) stays ignored.
// - The temporary folders that killed earlier runs left in the system's temporary folder are
//   removed.
void SetUpProcessEndings();

// Installs the signal handling of SetUpProcessEndings with another first-signal action, run once
// on the application's thread with the signal's number. Called again, it only replaces the action.
void InstallTerminationSignals(std::function<void(int signal)> onFirstSignal);

}  // namespace platform
