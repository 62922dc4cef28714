#include "platform/core/events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void WaitForEvents(int maxMilliseconds) {
  // The timer is one more event source: processEvents returns once it fires at the latest.
  QTimer limit;
  limit.setSingleShot(true);
  limit.start(qMax(0, maxMilliseconds));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace platform
