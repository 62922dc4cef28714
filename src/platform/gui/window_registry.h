#pragma once

#include <QString>

class QWidget;

namespace platform {

// Registers the live window of a class under the class's name. The registry holds a weak
// reference: once the window is destroyed, FindWindow answers nullptr.
void RegisterWindow(const QString& className, QWidget* window);
// The window registered under className, or nullptr when none is registered or it is gone.
QWidget* FindWindow(const QString& className);
// Forgets the window registered under className (only when it is window).
void UnregisterWindow(const QString& className, QWidget* window);

}  // namespace platform
