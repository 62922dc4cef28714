#pragma once

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>
#include <functional>
#include <memory>
#include <span>

#include "platform/controls/control.h"
#include "platform/controls/window.h"

namespace ui_support {

enum class ControlKind {
  Label,
  TextField,
  ListBox,
  PushButton,
  BevelButton,
  ProgressBar,
  TextArea,
  ImageViewer
};

// The design stream of one control, with the name the control is registered under.
struct ControlStream {
  QLatin1StringView name;
  ControlKind kind;
  QByteArrayView bytes;
};

// A window's own stream and its controls' streams in creation order.
struct WindowStreams {
  QByteArrayView window;
  std::span<const ControlStream> controls;
};

// The main window: its own stream and its 22 controls in creation order.
QByteArrayView MainWindowStream();
std::span<const ControlStream> MainControlStreams();
// The stream of the main window's control of that name; empty when there is none.
QByteArrayView MainControlStream(QStringView name);

WindowStreams AboutWindowStreams();
WindowStreams LicenseWindowStreams();

// A new control of the kind, not yet added to a window.
std::unique_ptr<platform::Control> MakeControl(ControlKind kind);

// One control's creation: makes a control of the stream's kind, adds it to the window under the
// stream's name, runs `colour` on the control fetched back by that name, then applies the stream
// to it. Exceptions pass to the caller; what was done before stays done.
platform::Control* CreateDesignedControl(platform::Window& window, const ControlStream& stream,
                                         const std::function<void(platform::Control&)>& colour = {});

}  // namespace ui_support
