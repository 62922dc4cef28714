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
  return nullptr;
}

namespace {

platform::ColorGroup Color(std::uint32_t rgb) {
  return platform::ColorGroup::FromRGB(rgb);
}

template <typename T>
void SetBackgroundAndText(platform::Control* control, const ControlColors& colors) {
  auto* target = static_cast<T*>(control);
  if (colors.background) target->SetBackgroundColor(Color(*colors.background));
  if (colors.text) target->SetTextColor(Color(*colors.text));
}

}  // namespace

platform::Control* CreateDesignedControl(platform::Window& window, const ControlStream& design,
                                         const ControlColors& colors) {
  platform::Control* control = window.AddControl(QString(design.name), MakeControl(design.kind));
  switch (design.kind) {
    case ControlKind::Label:
      if (colors.text) static_cast<platform::Label*>(control)->SetTextColor(Color(*colors.text));
      break;
    case ControlKind::TextField:
      SetBackgroundAndText<platform::TextField>(control, colors);
      break;
    case ControlKind::TextArea:
      SetBackgroundAndText<platform::TextArea>(control, colors);
      break;
    case ControlKind::BevelButton:
      SetBackgroundAndText<platform::BevelButton>(control, colors);
      break;
    default:
      break;
  }
  ApplyDesignStream(*control, design.bytes);
  return control;
}

}  // namespace ui_support
