#pragma once

namespace platform {

// Processes the pending events of the UI thread once and returns without waiting.
void ProcessPendingEvents();

// Waits in the event loop until at least one event has been processed (process output, a
// click, a timer) or maxMilliseconds have passed, whichever comes first. Never spins.
void WaitForEvents(int maxMilliseconds);

}  // namespace platform
