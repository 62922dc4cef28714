/*
 * Returns the current Unix time, asking the test clock instead of the system clock while one is
 * installed.
 */
#include "platform/core/clock.h"

#include <QDateTime>

namespace platform {

namespace {

const Clock* gTestClock = nullptr;

}  // namespace

qint64 UnixSeconds() {
  if (gTestClock != nullptr) return gTestClock->UnixSeconds();
  return QDateTime::currentSecsSinceEpoch();
}

void SetClockForTesting(const Clock* clock) { gTestClock = clock; }

}  // namespace platform
