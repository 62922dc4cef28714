#pragma once

#include <QStringView>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "main_window/layout_rules.h"

class winMain;

namespace platform {
class Control;
class Window;
}

namespace main_window {

// Raised when a step needs a control that the window does not have.
class NilObjectException final : public std::runtime_error {
 public:
  explicit NilObjectException(const std::string& what) : std::runtime_error(what) {}
};

// The main window's control of that name, fetched through its typed accessor, or null when
// the name is not one of the window's 22 controls or the window has none of that name.
platform::Control* MainWindowControl(const winMain& window, QStringView name);

// The layout's view of a real window: its content size below the menu bar, and its controls,
// each fetched anew through the lookup for every setting and read. Values are read back from
// the widgets as they hold them, so a control that keeps another size than it was given moves
// the controls that follow it.
class WindowLayoutTarget final : public LayoutTarget {
 public:
  using Lookup = std::function<platform::Control*(QStringView name)>;

  // The main window, its controls fetched through their accessors.
  explicit WindowLayoutTarget(winMain& window);
  WindowLayoutTarget(const platform::Window& window, Lookup lookup)
      : window_(window), lookup_(std::move(lookup)) {}
  WindowLayoutTarget(const WindowLayoutTarget&) = delete;
  WindowLayoutTarget& operator=(const WindowLayoutTarget&) = delete;

  int ContentWidth() override;
  int ContentHeight() override;
  bool HasControl(QStringView name) override;
  ControlGeometry Get(QStringView name) override;
  void SetLeft(QStringView name, int value) override;
  void SetTop(QStringView name, int value) override;
  void SetWidth(QStringView name, int value) override;
  void SetHeight(QStringView name, int value) override;

 private:
  platform::Control& Require(QStringView name);

  const platform::Window& window_;
  Lookup lookup_;
};

// Lays the window's controls out. Returns quietly, changing nothing, when the window has no track
// list; throws NilObjectException at the first other control it lacks, after placing the
// controls before it.
void PlaceControls(WindowLayoutTarget& target);

}  // namespace main_window
