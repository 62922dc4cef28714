#include "about/gui/nil_object.h"
#include "about/gui/win_about.h"
#include "about/gui/win_license.h"
#include "app/gui/main_menu_bar.h"
#include "main_window/win_main.h"

namespace {

// A menu handler that runs one action of the window; an exception the action raises is
// reported like any other escaping one, and the menu choice then counts as unhandled.
std::function<bool()> MenuHandler(winMain* window, bool (winMain::*action)()) {
  return [window = QPointer<winMain>(window), action] {
    bool handled = false;
    platform::RunEventHandler("Action",
                              [&] { handled = (about::Required(window.data(), "main window")->*action)(); });
    return handled;
  };
}

}  // namespace

void winMain::AddMenuHandlers(QObject* target) {
  winMain* window = about::Required(qobject_cast<winMain*>(target), "main window");
  MainMenuBar::Instance()->AddMenuHandler(this, QStringLiteral("HelpAbout"),
                                          MenuHandler(window, &winMain::_HelpAbout_Action));
  MainMenuBar::Instance()->AddMenuHandler(this, QStringLiteral("HelpLicenseAgreement"),
                                          MenuHandler(window, &winMain::_HelpLicenseAgreement_Action));
}

bool winMain::_HelpAbout_Action() {
  about::Required(winAboutInstance(), "About window")->Show();
  return true;
}

bool winMain::_HelpLicenseAgreement_Action() {
  about::Required(winLicenseInstance(), "License window")->Show();
  return true;
}
