/*
 * Builds controls from their design streams: MakeControl creates an empty control of a given kind,
 * and CreateDesignedControl adds it to a window, lets an optional callback colour it, then applies
 * the stream.
 */
#include "ui_support/design_streams.h"

#include "platform/controls/bevel_button.h"
#include "platform/controls/image_viewer.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/push_button.h"
#include "platform/controls/text_area.h"
#include "platform/controls/text_field.h"
#include "ui_support/design_stream.h"

namespace ui_support {

std::unique_ptr<platform::Control> MakeControl(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return std::make_unique<platform::Label>();
    case ControlKind::TextField:
      return std::make_unique<platform::TextField>();
    case ControlKind::ListBox:
      return std::make_unique<platform::ListBox>();
    case ControlKind::PushButton:
      return std::make_unique<platform::PushButton>();
    case ControlKind::BevelButton:
      return std::make_unique<platform::BevelButton>();
    case ControlKind::ProgressBar:
      return std::make_unique<platform::ProgressBar>();
    case ControlKind::TextArea:
      return std::make_unique<platform::TextArea>();
    case ControlKind::ImageViewer:
      return std::make_unique<platform::ImageViewer>();
  }
  // Reached only for a kind value the switch does not list; the caller then passes a null control
  // to AddControl.
  return nullptr;
}

platform::Control* CreateDesignedControl(platform::Window& window, const ControlStream& stream,
                                         const std::function<void(platform::Control&)>& colour) {
  const QString name(stream.name);
  window.AddControl(name, MakeControl(stream.kind));
  // The control is looked up by name because its unique_ptr went to the window; the callback runs
  // before the design, so properties the stream sets are set after it.
  if (colour) colour(*window.ControlByName(name));
  platform::Control* control = window.ControlByName(name);
  ApplyDesignStream(*control, stream.bytes);
  return control;
}

}  // namespace ui_support
