#pragma once

#include <QMenuBar>
#include <QString>
#include <map>

#include "platform/controls/window.h"
#include "ui_support/design_streams.h"

namespace test_support {

// A window built as the program builds its windows: white background, optional menu bar and its
// own stream, then each control made, registered, coloured and designed in creation order.
class DesignedWindow : public platform::Window {
 public:
  DesignedWindow(ui_support::WindowStreams streams, std::map<QString, ui_support::ControlColors> colours,
                 QMenuBar* bar = nullptr);

  int openings = 0;
  int resizes = 0;
  int closings = 0;
  int controlsAtOpening = -1;

 protected:
  void DesignLayout() override;
  void CreateControls() override;
  void Opening() override;
  void Resized() override { ++resizes; }
  void Closing() override { ++closings; }

 private:
  ui_support::WindowStreams streams_;
  std::map<QString, ui_support::ControlColors> colours_;
  QMenuBar* bar_ = nullptr;
};

// The colour steps of the main window, the About window and the License window.
std::map<QString, ui_support::ControlColors> MainWindowColours();
std::map<QString, ui_support::ControlColors> AboutWindowColours();
std::map<QString, ui_support::ControlColors> LicenseWindowColours();

}  // namespace test_support
