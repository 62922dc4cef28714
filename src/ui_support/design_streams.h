#pragma once

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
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

// Colours (0xRRGGBB) a control gets before its design. Each is set only on the kinds that have
// it: a background on text fields, text areas and bevel buttons, a text colour on those and on
// labels.
struct ControlColors {
  std::optional<std::uint32_t> background;
  std::optional<std::uint32_t> text;
};

// Makes a control of the design's kind, adds it to the window under the design's name, gives it
// the colours (background first), then applies its design stream. Answers the control.
platform::Control* CreateDesignedControl(platform::Window& window, const ControlStream& design,
                                         const ControlColors& colors = {});

}  // namespace ui_support
