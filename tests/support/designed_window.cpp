/*
 * Implements the test window's build steps and the colour tables for three windows. DesignLayout
 * sets a white background, the optional menu bar and the window's own stream. CreateControls then
 * builds each control stream in order, with its colours looked up by control name. Opening counts
 * openings and records how many controls existed at that moment. Each colour entry holds two
 * colours, the first optional.
 */
#include "support/designed_window.h"

#include "ui_support/design_stream.h"

namespace test_support {

DesignedWindow::DesignedWindow(ui_support::WindowStreams streams,
                               std::map<QString, ui_support::ControlColors> colours, QMenuBar* bar)
    : streams_(streams), colours_(std::move(colours)), bar_(bar) {}

void DesignedWindow::DesignLayout() {
  SetBackgroundColor(platform::ColorGroup::FromRGB(0xFFFFFF));
  if (bar_ != nullptr) SetMenuBar(bar_);
  ui_support::ApplyDesignStream(*this, streams_.window);
}

void DesignedWindow::CreateControls() {
  for (const ui_support::ControlStream& stream : streams_.controls) {
    // A control missing from the map gets default-constructed colours, so unlisted controls are
    // still created.
    const auto found = colours_.find(QString(stream.name));
    ui_support::CreateDesignedControl(*this, stream,
                                      found == colours_.end() ? ui_support::ControlColors{} : found->second);
  }
}

void DesignedWindow::Opening() {
  ++openings;
  // Lets a test compare the controls present at opening with those present later.
  controlsAtOpening = static_cast<int>(Controls().size());
}

std::map<QString, ui_support::ControlColors> MainWindowColours() {
  std::map<QString, ui_support::ControlColors> colours;
  for (const char* label : {"TitleLabel", "ChapterLabel", "OutputLabel", "StatusLabel", "LogLabel"}) {
    colours[QString::fromLatin1(label)] = {std::nullopt, 0x000000};
  }
  for (const char* field : {"TitleField", "ChapterField", "OutputField"}) {
    colours[QString::fromLatin1(field)] = {0xFFFFFF, 0x000000};
  }
  colours[QStringLiteral("LogTextArea")] = {0x1E1E1E, 0xE0E0E0};
  return colours;
}

std::map<QString, ui_support::ControlColors> AboutWindowColours() {
  return {{QStringLiteral("lblProgramName"), {std::nullopt, 0x000000}},
          {QStringLiteral("lblVersionNumber"), {std::nullopt, 0x000000}},
          {QStringLiteral("lblCopywrite"), {std::nullopt, 0x000000}},
          {QStringLiteral("lblLink"), {std::nullopt, 0x0000FF}}};
}

std::map<QString, ui_support::ControlColors> LicenseWindowColours() {
  return {{QStringLiteral("txtLicense"), {0xFFFFFF, 0x000000}},
          {QStringLiteral("btnOK"), {0x80FF80, 0x000000}}};
}

}  // namespace test_support
