#include "support/designed_window.h"

#include "platform/controls/bevel_button.h"
#include "platform/controls/label.h"
#include "platform/controls/text_area.h"
#include "platform/controls/text_field.h"
#include "ui_support/design_stream.h"

namespace test_support {
namespace {

template <class T>
bool Colour(platform::Control& control, const Colours& colours) {
  auto* typed = dynamic_cast<T*>(&control);
  if (typed == nullptr) return false;
  if constexpr (requires { typed->SetBackgroundColor(platform::ColorGroup()); }) {
    if (colours.background) typed->SetBackgroundColor(platform::ColorGroup::FromRGB(*colours.background));
  }
  if (colours.text) typed->SetTextColor(platform::ColorGroup::FromRGB(*colours.text));
  return true;
}

}  // namespace

DesignedWindow::DesignedWindow(ui_support::WindowStreams streams, std::map<QString, Colours> colours,
                               QMenuBar* bar)
    : streams_(streams), colours_(std::move(colours)), bar_(bar) {}

void DesignedWindow::DesignLayout() {
  SetBackgroundColor(platform::ColorGroup::FromRGB(0xFFFFFF));
  if (bar_ != nullptr) SetMenuBar(bar_);
  ui_support::ApplyDesignStream(*this, streams_.window);
}

void DesignedWindow::CreateControls() {
  for (const ui_support::ControlStream& stream : streams_.controls) {
    const auto found = colours_.find(QString(stream.name));
    ui_support::CreateDesignedControl(*this, stream, [&](platform::Control& control) {
      if (found == colours_.end()) return;
      Colour<platform::Label>(control, found->second) ||
          Colour<platform::TextField>(control, found->second) ||
          Colour<platform::TextArea>(control, found->second) ||
          Colour<platform::BevelButton>(control, found->second);
    });
  }
}

void DesignedWindow::Opening() {
  ++openings;
  controlsAtOpening = static_cast<int>(Controls().size());
}

std::map<QString, Colours> MainWindowColours() {
  std::map<QString, Colours> colours;
  for (const char* label : {"TitleLabel", "ChapterLabel", "OutputLabel", "StatusLabel", "LogLabel"}) {
    colours[QString::fromLatin1(label)] = {std::nullopt, 0x000000};
  }
  for (const char* field : {"TitleField", "ChapterField", "OutputField"}) {
    colours[QString::fromLatin1(field)] = {0xFFFFFF, 0x000000};
  }
  colours[QStringLiteral("LogTextArea")] = {0x1E1E1E, 0xE0E0E0};
  return colours;
}

std::map<QString, Colours> AboutWindowColours() {
  return {{QStringLiteral("lblProgramName"), {std::nullopt, 0x000000}},
          {QStringLiteral("lblVersionNumber"), {std::nullopt, 0x000000}},
          {QStringLiteral("lblCopywrite"), {std::nullopt, 0x000000}},
          {QStringLiteral("lblLink"), {std::nullopt, 0x0000FF}}};
}

std::map<QString, Colours> LicenseWindowColours() {
  return {{QStringLiteral("txtLicense"), {0xFFFFFF, 0x000000}},
          {QStringLiteral("btnOK"), {0x80FF80, 0x000000}}};
}

}  // namespace test_support
