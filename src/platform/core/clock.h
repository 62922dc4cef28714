#pragma once

#include <QtGlobal>

namespace platform {

// Source of the current time. The system clock is used unless a test installs another.
class Clock {
 public:
  virtual ~Clock() = default;
  // Whole seconds since 1970-01-01 00:00:00 UTC.
  virtual qint64 UnixSeconds() const = 0;
};

// The current time in whole seconds since 1970-01-01 00:00:00 UTC (fraction cut off).
qint64 UnixSeconds();

// Installs a clock for tests; nullptr restores the system clock. The caller keeps ownership.
void SetClockForTesting(const Clock* clock);

}  // namespace platform
