/*
 * Keeps one window per class name in a function-local hash of QPointer, which Qt clears when its
 * widget is destroyed.
 */
#include "platform/gui/window_registry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

QHash<QString, QPointer<QWidget>>& Registry() {
  static QHash<QString, QPointer<QWidget>> registry;
  return registry;
}

}  // namespace

void RegisterWindow(const QString& className, QWidget* window) {
  // Replaces any window already registered under that name.
  Registry().insert(className, QPointer<QWidget>(window));
}

QWidget* FindWindow(const QString& className) {
  const auto it = Registry().constFind(className);
  return it == Registry().constEnd() ? nullptr : it->data();
}

void UnregisterWindow(const QString& className, QWidget* window) {
  const auto it = Registry().find(className);
  // An older window cannot remove a newer one registered under the same name; a dead entry is
  // removed whichever window is given.
  if (it != Registry().end() && (it->isNull() || it->data() == window)) Registry().erase(it);
}

}  // namespace platform
