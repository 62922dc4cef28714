/*
 * Test helpers that find the About and License windows in the window registry by name and destroy
 * them. They also feed windows close and mouse events synchronously through sendEvent.
 */
#include "support/help_windows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/gui/window_registry.h"

namespace test_support {

QWidget* RegisteredAboutWindow() {
  return platform::FindWindow(QStringLiteral("winAbout.winAbout"));
}
QWidget* RegisteredLicenseWindow() {
  return platform::FindWindow(QStringLiteral("winLicense.winLicense"));
}

void FlushDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DestroyHelpWindows() {
  delete RegisteredAboutWindow();
  delete RegisteredLicenseWindow();
  // Also runs any deleteLater deletions still pending, which would otherwise wait for an event
  // loop.
  FlushDeferredDeletes();
}

void CloseFromWindowManager(QWidget* window) {
  QCloseEvent event;
  QCoreApplication::sendEvent(window->windowHandle(), &event);
}

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, int x, int y) {
  const QPointF local(x, y);
  QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

void PressMouse(QWidget* widget, int x, int y) {
  SendMouse(widget, QEvent::MouseButtonPress, x, y);
}
void ReleaseMouse(QWidget* widget, int x, int y) {
  SendMouse(widget, QEvent::MouseButtonRelease, x, y);
}

}  // namespace test_support
