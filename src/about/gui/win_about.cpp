/*
 * Builds and runs the About window. Its layout and controls come from the About window's design
 * streams, and control creation connects each known control to its handler. winAboutInstance finds
 * the registered window or makes one that deletes itself once closed, and registers it under the
 * class name. On opening, the labels are filled from the executable's name, the application's
 * version and the credit text, and the donate picture is stretched to its viewer's size.
 */
#include "about/gui/win_about.h"

#include <QCloseEvent>

#include "about/about_contents.h"
#include "about/about_links.h"
#include "about/gui/donate_picture.h"
#include "about/gui/nil_object.h"
#include "about/gui/win_license.h"
#include "app/gui/app.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/window_registry.h"
#include "ui_support/design_stream.h"
#include "ui_support/design_streams.h"

namespace {

// Key under which the window is registered and found again.
const QString kClassName = QStringLiteral("winAbout.winAbout");

}  // namespace

winAbout::winAbout() {
  setObjectName(QStringLiteral("winAbout"));
  Construct();
}

winAbout::~winAbout() = default;

winAbout* winAboutInstance() {
  QWidget* window = platform::FindWindow(kClassName);
  if (window == nullptr) {
    auto* made = new winAbout();
    // Qt deletes the window once a close is accepted. Spontaneous closes are ignored below, so
    // only other closes lead there.
    made->setAttribute(Qt::WA_DeleteOnClose);
    window = made;
  }
  auto* aboutWindow = about::Required(qobject_cast<winAbout*>(window), "About window");
  // Registered on every call, whether found or just made.
  platform::RegisterWindow(kClassName, aboutWindow);
  return aboutWindow;
}

void winAbout::DesignLayout() {
  _Layout();
}

void winAbout::_Layout() {
  // White background, then the window's designed properties.
  SetBackgroundColor(platform::ColorGroup::FromRGB(0xFFFFFF));
  ui_support::ApplyDesignStream(*this, ui_support::AboutWindowStreams().window);
}

void winAbout::CreateControls() {
  _CreateControls0();
}

void winAbout::_CreateControls0() {
  for (const ui_support::ControlStream& design : ui_support::AboutWindowStreams().controls) {
    const QString name = design.name;
    // The link is blue, every other label black.
    ui_support::ControlColors colors;
    // Labels get blue text for lblLink and black for the rest; other control kinds keep the
    // default colors.
    if (design.kind == ui_support::ControlKind::Label) colors.text = name == u"lblLink" ? 0x0000FF : 0x000000;
    ui_support::CreateDesignedControl(*this, design, colors);

    if (name == u"Button1") {
      platform::PushButton* button = Button1();
      connect(button, &platform::PushButton::Pressed, this, [this, button] { Button1_Pressed(button); });
    } else if (name == u"lblLink") {
      platform::Label* label = lblLink();
      connect(label, &platform::Label::MouseDown, this,
              [this, label](int x, int y) { lblLink_MouseDown(label, x, y); });
    } else if (name == u"imgDonate") {
      platform::ImageViewer* viewer = about::Required(imgDonate(), "imgDonate");
      // The picture is set at creation; Event_Opening later stretches it to the viewer's size.
      viewer->SetImage(about::DonatePayPal());
      connect(viewer, &platform::ImageViewer::MouseDown, this,
              [this, viewer](int x, int y) { imgDonate_MouseDown(viewer, x, y); });
    } else if (name == u"btnLicense") {
      platform::PushButton* button = btnLicense();
      connect(button, &platform::PushButton::Pressed, this, [this, button] { btnLicense_Pressed(button); });
    }
  }
}

platform::Label* winAbout::lblProgramName() const {
  return ControlAs<platform::Label>(u"lblProgramName");
}
platform::Label* winAbout::lblVersionNumber() const {
  return ControlAs<platform::Label>(u"lblVersionNumber");
}
platform::Label* winAbout::lblCopywrite() const {
  return ControlAs<platform::Label>(u"lblCopywrite");
}
platform::PushButton* winAbout::Button1() const {
  return ControlAs<platform::PushButton>(u"Button1");
}
platform::Label* winAbout::lblLink() const {
  return ControlAs<platform::Label>(u"lblLink");
}
platform::ImageViewer* winAbout::imgDonate() const {
  return ControlAs<platform::ImageViewer>(u"imgDonate");
}
platform::PushButton* winAbout::btnLicense() const {
  return ControlAs<platform::PushButton>(u"btnLicense");
}

void winAbout::Button1_Pressed(platform::PushButton* /*sender*/) {
  // OK only hides the instance, so it stays registered and the same window is shown next time.
  about::Required(winAboutInstance(), "About window")->SetVisible(false);
}

bool winAbout::lblLink_MouseDown(platform::Label* /*sender*/, qint64 /*x*/, qint64 /*y*/) {
  platform::OpenURL(QString(about::kWebSiteUrl));
  // Opens the web site through the platform.
  return false;
}

bool winAbout::imgDonate_MouseDown(platform::ImageViewer* /*sender*/, qint64 /*x*/, qint64 /*y*/) {
  platform::OpenURL(QString(about::kDonationPageUrl));
  return false;
}

void winAbout::btnLicense_Pressed(platform::PushButton* /*sender*/) {
  about::Required(winLicenseInstance(), "License window")->SetVisible(true);
}

void winAbout::Event_Opening() {
  about::Required(lblProgramName(), "lblProgramName")
      ->SetText(about::ProgramName(platform::ExecutableDisplayName()));
  // Throws NilObjectException when there is no application object, after the name label is already
  // set.
  const App* app = about::Required(TheApp(), "application object");
  about::Required(lblVersionNumber(), "lblVersionNumber")
      ->SetText(about::VersionText(app->MajorVersion, app->MinorVersion, app->BugVersion));
  about::Required(lblCopywrite(), "lblCopywrite")->SetText(about::CreditText());

  platform::ImageViewer* viewer = about::Required(imgDonate(), "imgDonate");
  const QImage picture = viewer->Image();
  // A picture that failed to load leaves the viewer untouched.
  if (picture.isNull()) return;
  // Each opening stretches what the viewer holds at that moment to the viewer's current width and
  // height.
  viewer->SetImage(about::StretchPicture(picture, QSize(viewer->Width(), viewer->Height())));
}

void winAbout::Opening() {
  Event_Opening();
}

void winAbout::closeEvent(QCloseEvent* event) {
  // A close from the window manager hides the window, as its OK button does; the window is kept.
  if (event->spontaneous()) {
    // Ignoring the spontaneous close keeps the window alive and registered; it is only hidden.
    event->ignore();
    SetVisible(false);
    return;
  }
  platform::Window::closeEvent(event);
  // Only an accepted close unregisters the window, so the next winAboutInstance makes a new one.
  if (event->isAccepted()) platform::UnregisterWindow(kClassName, this);
}
