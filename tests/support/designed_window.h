#pragma once

#include <QMenuBar>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/controls/window.h"
#include "ui_support/design_streams.h"

namespace test_support {

// The colours a control takes before its design stream.
struct Colours {
  std::optional<std::uint32_t> background;
  std::optional<std::uint32_t> text;
};

// A window built as the program builds its windows: white background, optional menu bar and its
// own stream, then each control made, registered, coloured and designed in creation order.
class DesignedWindow : public platform::Window {
 public:
  DesignedWindow(ui_support::WindowStreams streams, std::map<QString, Colours> colours,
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
  std::map<QString, Colours> colours_;
  QMenuBar* bar_ = nullptr;
};

// The colour steps of the main window, the About window and the License window.
std::map<QString, Colours> MainWindowColours();
std::map<QString, Colours> AboutWindowColours();
std::map<QString, Colours> LicenseWindowColours();

}  // namespace test_support
