#pragma once

#include "platform/controls/image_viewer.h"
#include "platform/controls/label.h"
#include "platform/controls/push_button.h"
#include "platform/controls/window.h"

// The About window: the program's name, version and credits, a link to the maker's web site, a
// donate picture that opens the donation page, a button for the licence terms and an OK button
// that hides the window. Only winAboutInstance() makes one; hidden, it is kept and shown again.
class winAbout final : public platform::Window {
  Q_OBJECT

 public:
  // Builds the window from its design; it stays hidden until it is shown.
  winAbout();
  ~winAbout() override;
  winAbout(const winAbout&) = delete;
  winAbout& operator=(const winAbout&) = delete;

  // Construction.
  void _Layout();
  void CreateControls() override;
  void _CreateControls0();

  // Control accessors; null when no control of that name is registered.
  platform::Label* lblProgramName() const;
  platform::Label* lblVersionNumber() const;
  platform::Label* lblCopywrite() const;
  platform::PushButton* Button1() const;
  platform::ImageViewer* imgDonate() const;
  platform::PushButton* btnLicense() const;

  // Control events.
  void Button1_Pressed(platform::PushButton* sender);
  bool lblLink_MouseDown(platform::Label* sender, qint64 x, qint64 y);
  bool imgDonate_MouseDown(platform::ImageViewer* sender, qint64 x, qint64 y);
  void btnLicense_Pressed(platform::PushButton* sender);
  void Event_Opening();

 protected:
  void DesignLayout() override;
  void Opening() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  platform::Label* lblLink() const;
};

// The About window: the one that exists, shown or hidden, or a new, hidden one.
winAbout* winAboutInstance();
