/*
 * Polls a condition between 50-millisecond event waits, and checks it once more after the deadline
 * so a late success still counts.
 */
#include "support/platform_wait.h"

#include <QDeadlineTimer>

#include "platform/core/events.h"

namespace test_support {

bool WaitUntil(const std::function<bool()>& condition, int timeoutMilliseconds) {
  const QDeadlineTimer deadline(timeoutMilliseconds);
  while (!condition()) {
    if (deadline.hasExpired()) return condition();
    platform::WaitForEvents(50);
  }
  return true;
}

}  // namespace test_support
