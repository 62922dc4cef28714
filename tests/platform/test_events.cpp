/*
 * Checks the event helpers with real Qt timers and queued calls. WaitForEvents must return once an
 * event is handled or its own timeout passes. ProcessPendingEvents must deliver work already due
 * without waiting for later timers.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include "platform/core/events.h"

namespace {

// A generous bound: far above any real delivery time, far below the waits asked for.
constexpr int kLongWait = 60000;
constexpr int kMustReturnWithin = 20000;

TEST(WaitForEvents, ReturnsOnceAnEventArrivesAndHandlesIt) {
  bool fired = false;
  QTimer::singleShot(10, [&] { fired = true; });
  const QDeadlineTimer deadline(kMustReturnWithin);
  while (!fired && !deadline.hasExpired()) platform::WaitForEvents(kLongWait);
  EXPECT_TRUE(fired);
  EXPECT_FALSE(deadline.hasExpired());
}

TEST(WaitForEvents, ReturnsAfterTimeoutWithoutEvents) {
  platform::ProcessPendingEvents();
  const QDeadlineTimer deadline(kMustReturnWithin);
  platform::WaitForEvents(20);
  EXPECT_FALSE(deadline.hasExpired());
}

TEST(ProcessPendingEvents, DeliversPostedWorkWithoutWaiting) {
  int calls = 0;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { ++calls; }, Qt::QueuedConnection);
  QTimer::singleShot(kLongWait, [&] { calls += 100; });
  const QDeadlineTimer deadline(kMustReturnWithin);
  platform::ProcessPendingEvents();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(deadline.hasExpired());
}

}  // namespace
