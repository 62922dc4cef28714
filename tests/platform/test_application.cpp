/*
 * Checks that an exception thrown from an event handler, a timer slot, a click handler or a
 * control's signal is written to the debug output and does not end the event loop, and that
 * platform::Quit ends a loop with its exit code. A RecordingSink takes over the debug output for
 * the life of each test and keeps every line written, so each test compares exact lines or counts.
 * The tests run under a platform::Application on the offscreen platform, built in this file's own
 * main.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

#include "platform/controls/push_button.h"
#include "platform/core/debug_output.h"
#include "platform/gui/application.h"
#include "support/qt_print.h"

using namespace Qt::StringLiterals;

namespace {

class RecordingSink final : public platform::DebugSink {
 public:
  // The constructor routes debug output here and the destructor resets it to nullptr, so each sink
  // only sees lines written while it is alive.
  RecordingSink() { platform::SetDebugSinkForTesting(this); }
  ~RecordingSink() override { platform::SetDebugSinkForTesting(nullptr); }
  void Write(const QString& text) override { lines << text; }
  QStringList lines;
};

// Throws from its event handler, the way a failing handler of the program would.
class ThrowingObject final : public QObject {
 public:
  int handled = 0;

 protected:
  // Only QEvent::User throws; every other event goes to QObject::event, so ordinary events are
  // still handled.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) {
      ++handled;
      throw std::runtime_error("handler failed");
    }
    return QObject::event(e);
  }
};

TEST(ExceptionBarrier, EventHandlerExceptionIsLoggedAndNextEventIsDelivered) {
  RecordingSink sink;
  ThrowingObject object;
  QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  // A count of 2 shows that the first throw did not stop processEvents before it delivered the
  // second posted event.
  EXPECT_EQ(object.handled, 2);
  ASSERT_EQ(sink.lines.size(), 2);
  EXPECT_TRUE(sink.lines.at(0).contains(u"handler failed"_s)) << sink.lines.at(0).toStdString();
}

TEST(ExceptionBarrier, EventLoopSurvivesThrowingSlotsAndEndsNormally) {
  RecordingSink sink;
  QTimer failing;
  // Two slots share one 0 ms timer that keeps firing until it is stopped; the first slot throws,
  // and the second slot checks that the throw does not disturb the connection.
  QObject::connect(&failing, &QTimer::timeout, &failing, [] { throw std::logic_error("slot failed"); });
  QObject::connect(&failing, &QTimer::timeout, &failing, [] {});
  failing.start(0);
  int unknownThrows = 0;
  // An int is not a std::exception, so this covers the message written for an exception of unknown
  // type.
  QTimer::singleShot(5, &failing, [&] {
    ++unknownThrows;
    throw 42;
  });
  // exec returns 7 only if the loop survived every throw and then reached this Quit after 50 ms.
  QTimer::singleShot(50, &failing, [] { platform::Quit(7); });
  EXPECT_EQ(QCoreApplication::exec(), 7);
  failing.stop();

  EXPECT_EQ(unknownThrows, 1);
  // The 0 ms timer fires many times in 50 ms, so fewer than two lines means the loop ended early.
  EXPECT_GE(sink.lines.count(u"Unhandled exception: slot failed"_s), 2) << "the loop stopped early";
  EXPECT_TRUE(sink.lines.contains(u"Unhandled exception of unknown type"_s));
}

TEST(ExceptionBarrier, ClickHandlerExceptionLeavesButtonUsable) {
  RecordingSink sink;
  QPushButton button(u"Convert"_s);
  button.resize(100, 30);
  button.show();
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, &button, [&] {
    ++clicks;
    throw std::runtime_error("click failed");
  });
  // The centre of the 100 x 30 button, so each press and release falls inside it and counts as a
  // click.
  const QPointF centre(50, 15);
  for (int i = 0; i < 2; ++i) {
    QMouseEvent press(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &press);
    QCoreApplication::sendEvent(&button, &release);
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(sink.lines.count(u"Unhandled exception: click failed"_s), 2);
}

TEST(ExceptionBarrier, ControlHandlerExceptionGoesToTheDebuggerOutput) {
  RecordingSink sink;
  platform::PushButton button;
  int presses = 0;
  QObject::connect(&button, &platform::PushButton::Pressed, &button, [&] {
    ++presses;
    throw std::runtime_error("press failed");
  });
  // The expected lines use the control's own "Pressed error:" format, not the application's
  // "Unhandled exception:" line.
  button.Button()->click();
  button.Button()->click();
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(sink.lines, (QStringList{u"Pressed error: press failed"_s, u"Pressed error: press failed"_s}));
}

TEST(Quit, CalledTwiceEndsLoopOnceWithTheCode) {
  QTimer::singleShot(0, [] {
    platform::Quit(0);
    // A second Quit in the same loop must not carry over to the next exec, which is checked below
    // by the loop that has to run its timer.
    platform::Quit(0);
  });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  bool ranAfter = false;
  QTimer::singleShot(0, [&] {
    ranAfter = true;
    platform::Quit(3);
  });
  EXPECT_EQ(QCoreApplication::exec(), 3) << "a later loop must run normally";
  EXPECT_TRUE(ranAfter);
}

}  // namespace

// This test needs the application object of the program itself, so it has its own main.
int main(int argc, char** argv) {
  // Set before the Application is built, since the platform plugin is chosen when the application
  // starts; offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  platform::Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
