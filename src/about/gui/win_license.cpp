/*
 * Builds the licence window from its design streams, fills its text area with the licence terms on
 * opening, and keeps its controls placed as it is resized. Once the controls are created, the
 * window's size at that moment becomes the design size, and each control's bounds and edge locks
 * are recorded. Resized recomputes each recorded control's bounds from those records. Every close,
 * the OK button's included, goes to the base window, which unregisters it once the close is
 * accepted.
 */
#include "about/gui/win_license.h"

#include <QCloseEvent>

#include "about/about_contents.h"
#include "about/gui/nil_object.h"
#include "about/license_terms.h"
#include "platform/gui/application.h"
#include "platform/gui/window_registry.h"
#include "ui_support/design_stream.h"
#include "ui_support/design_streams.h"

namespace {

const QString kClassName = QStringLiteral("winLicense.winLicense");

}  // namespace

winLicense::winLicense() {
  setObjectName(QStringLiteral("winLicense"));
  Construct();
}

winLicense::~winLicense() = default;

winLicense* winLicenseInstance() {
  QWidget* window = platform::FindWindow(kClassName);
  if (window == nullptr) {
    auto* made = new winLicense();
    made->setAttribute(Qt::WA_DeleteOnClose);
    window = made;
  }
  auto* license = about::Required(qobject_cast<winLicense*>(window), "License window");
  platform::RegisterWindow(kClassName, license);
  return license;
}

void winLicense::DesignLayout() {
  _Layout();
}

void winLicense::_Layout() {
  SetBackgroundColor(platform::ColorGroup::FromRGB(0xFFFFFF));
  ui_support::ApplyDesignStream(*this, ui_support::LicenseWindowStreams().window);
}

void winLicense::CreateControls() {
  _CreateControls0();
  // Taken after every control exists; all later LockedBounds calls measure against this size.
  mDesignSize = QSize(Width(), Height());
  for (platform::Control* control : Controls()) {
    // The design bounds and locks are recorded once per control, in the order Controls() gives.
    mLockedControls.push_back({control,
                               QRect(control->Left(), control->Top(), control->Width(), control->Height()),
                               about::LocksOf(*control)});
  }
}

void winLicense::_CreateControls0() {
  for (const ui_support::ControlStream& design : ui_support::LicenseWindowStreams().controls) {
    const QString name = design.name;
    if (name == u"txtLicense") {
      // White background and black text for the text area; the OK button gets a light green
      // background.
      ui_support::CreateDesignedControl(*this, design, {.background = 0xFFFFFF, .text = 0x000000});
    } else if (name == u"btnOK") {
      ui_support::CreateDesignedControl(*this, design, {.background = 0x80FF80, .text = 0x000000});
      platform::BevelButton* button = about::Required(btnOK(), "btnOK");
      connect(button, &platform::BevelButton::Pressed, this, [this, button] { btnOK_Pressed(button); });
    } else {
      ui_support::CreateDesignedControl(*this, design);
    }
  }
}

platform::TextArea* winLicense::txtLicense() const {
  return ControlAs<platform::TextArea>(u"txtLicense");
}
platform::BevelButton* winLicense::btnOK() const {
  return ControlAs<platform::BevelButton>(u"btnOK");
}

void winLicense::btnOK_Pressed(platform::BevelButton* /*sender*/) {
  // Close is not spontaneous, so it reaches closeEvent. Once accepted, the window is unregistered
  // and, being delete-on-close, deleted.
  about::Required(winLicenseInstance(), "License window")->Close();
}

void winLicense::Event_Opening() {
  const QString programName = about::ProgramName(platform::ExecutableDisplayName());
  // The terms are built around the program's displayed name.
  about::Required(txtLicense(), "txtLicense")->SetText(about::LicenseTermsText(programName));
}

void winLicense::Opening() {
  Event_Opening();
}

void winLicense::Resized() {
  const QSize size(Width(), Height());
  for (const LockedControl& locked : mLockedControls) {
    // An entry whose control is null is skipped.
    if (!locked.control) continue;
    const QRect bounds = about::LockedBounds(locked.designBounds, mDesignSize, locked.locks, size);
    // Each control is placed from its design bounds, not its current ones, so repeated resizes do
    // not accumulate error.
    locked.control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
  }
}

void winLicense::closeEvent(QCloseEvent* event) {
  // A close from the window manager closes the window as its OK button does. A closed window is
  // no longer the open License window, even before it is gone.
  platform::Window::closeEvent(event);
  // Unregistering on acceptance means winLicenseInstance makes a fresh window after any close.
  if (event->isAccepted()) platform::UnregisterWindow(kClassName, this);
}
