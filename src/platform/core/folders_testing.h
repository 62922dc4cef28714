#pragma once

#include <QString>

#include <functional>

namespace platform {

// Called by RemoveStaleTemporaryFolders with a candidate folder's name right after the folder was
// opened and found to be this user's; an empty function removes the hook.
void SetSweepCheckedHookForTesting(std::function<void(const QString& name)> hook);

}  // namespace platform
