#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

#include "about/gui/edge_locks.h"
#include "platform/controls/bevel_button.h"
#include "platform/controls/text_area.h"
#include "platform/controls/window.h"

// The window with the licence terms: an editable text area, filled afresh each time a window
// opens, and an OK button that closes the window. Only winLicenseInstance() makes one.
class winLicense final : public platform::Window {
  Q_OBJECT

 public:
  // Builds the window from its design; the design makes it visible at once, which opens it.
  winLicense();
  ~winLicense() override;
  winLicense(const winLicense&) = delete;
  winLicense& operator=(const winLicense&) = delete;

  // Construction.
  void _Layout();
  void CreateControls() override;
  void _CreateControls0();

  // Control accessors; null when no control of that name is registered.
  platform::TextArea* txtLicense() const;
  platform::BevelButton* btnOK() const;

  void btnOK_Pressed(platform::BevelButton* sender);
  void Event_Opening();

 protected:
  void DesignLayout() override;
  void Opening() override;
  void Resized() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Each control with its place in the design, kept to follow the edges it is locked to.
  struct LockedControl {
    QPointer<platform::Control> control;
    QRect designBounds;
    about::EdgeLocks locks;
  };
  std::vector<LockedControl> mLockedControls;
  QSize mDesignSize;
};

// The open License window, or a new one, visible from its creation, when none is open.
winLicense* winLicenseInstance();
