#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace test_support {

// The registered About and License windows, or null.
QWidget* RegisteredAboutWindow();
QWidget* RegisteredLicenseWindow();

// Destroys the About and License windows and whatever waits to be deleted, so the next test
// starts without them.
void DestroyHelpWindows();

// Deletes what deleteLater() left, as the event loop would.
void FlushDeferredDeletes();

// A close request as the window manager sends it: to the widget's native window, which hands the
// widget a spontaneous close event.
void CloseFromWindowManager(QWidget* window);

// A left mouse button press, or its release, at x, y in the widget.
void PressMouse(QWidget* widget, int x, int y);
void ReleaseMouse(QWidget* widget, int x, int y);

}  // namespace test_support
