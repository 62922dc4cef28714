/*
 * Builds the main window and wires it up: _Layout paints the background, attaches a menu bar and
 * applies the main design stream, then _CreateControls0 creates each control from the control
 * streams with colours from ColorsOf and binds its events. Every binding runs its design event
 * method through platform::RunEventHandler, and each design event method only forwards to the
 * handler that holds the logic. Controls and menu items are looked up by name on each accessor
 * call, and winMainInstance keeps one window registered under kClassName.
 */
#include "main_window/win_main.h"

#include <QAction>

#include "app/gui/main_menu_bar.h"
#include "platform/gui/window_registry.h"
#include "ui_support/design_stream.h"
#include "ui_support/design_streams.h"

namespace {

// The key shared by FindWindow and RegisterWindow; a window registered under any other key is not
// found by winMainInstance.
const QString kClassName = QStringLiteral("winMain.winMain");

// Colours of the main window's controls.
ui_support::ControlColors ColorsOf(ui_support::ControlKind kind, QStringView name) {
  using ui_support::ControlKind;
  // Labels get std::nullopt as the first colour and black as the second, text fields white and
  // black; among text areas only LogTextArea gets its dark pair, and every other kind gets a
  // default-constructed ControlColors.
  switch (kind) {
    case ControlKind::Label:
      return {std::nullopt, 0x000000};
    case ControlKind::TextField:
      return {0xFFFFFF, 0x000000};
    case ControlKind::TextArea:
      if (name == u"LogTextArea") return {0x1E1E1E, 0xE0E0E0};
      return {};
    default:
      return {};
  }
}

}  // namespace

winMain::winMain() {
  setObjectName(QStringLiteral("winMain"));
  Construct();
}

winMain::~winMain() = default;

// qobject_cast answers null both when nothing is registered and when the registered object is not
// a winMain, and either case builds a new window.
winMain* winMainInstance() {
  if (auto* live = qobject_cast<winMain*>(platform::FindWindow(kClassName))) {
    platform::RegisterWindow(kClassName, live);
    return live;
  }
  auto* window = new winMain();
  // With WA_DeleteOnClose Qt deletes the window after it closes, so callers hold a pointer they do
  // not own and must not delete.
  window->setAttribute(Qt::WA_DeleteOnClose);
  platform::RegisterWindow(kClassName, window);
  return window;
}

void winMain::DesignLayout() { _Layout(); }

void winMain::_Layout() {
  // The background and menu bar are set before the design stream is applied, so anything the
  // stream sets on the window comes after them.
  SetBackgroundColor(platform::ColorGroup::FromRGB(0xFFFFFF));
  SetMenuBar(MainMenuBar::Instance()->NewBar(this));
  ui_support::ApplyDesignStream(*this, ui_support::MainWindowStream());
}

void winMain::CreateControls() {
  // Controls are created before AddMenuHandlers runs, with this window as the handlers' target.
  _CreateControls0();
  AddMenuHandlers(this);
}

void winMain::_CreateControls0() {
  // Within one pass the control is created first and bound second, because each accessor below
  // finds the control by name and answers null before CreateDesignedControl has made it.
  for (const ui_support::ControlStream& design : ui_support::MainControlStreams()) {
    const QString name = design.name;
    ui_support::CreateDesignedControl(*this, design, ColorsOf(design.kind, name));

    // Bindings follow the design, so nothing the design sets reaches a handler.
    auto bindPress = [this](platform::PushButton* button, void (winMain::*method)(platform::PushButton*)) {
      connect(button, &platform::PushButton::Pressed, this, [this, button, method] {
        platform::RunEventHandler("Pressed", [&] { (this->*method)(button); });
      });
    };
    // Only FilesList, ChapterField and the eleven buttons are bound; the labels, TitleField,
    // OutputField, ProgressIndicator and LogTextArea get colours and no handler.
    if (name == u"FilesList") {
      auto* list = FilesList();
      connect(list, &platform::ListBox::SelectionChanged, this, [this, list] {
        platform::RunEventHandler("SelectionChanged", [&] { FilesList_SelectionChanged(list); });
      });
    } else if (name == u"ChapterField") {
      auto* field = ChapterField();
      connect(field, &platform::TextField::TextChanged, this, [this, field] {
        platform::RunEventHandler("TextChanged", [&] { ChapterField_TextChanged(field); });
      });
    } else if (name == u"AddButton") {
      bindPress(AddButton(), &winMain::AddButton_Pressed);
    } else if (name == u"RemoveButton") {
      bindPress(RemoveButton(), &winMain::RemoveButton_Pressed);
    } else if (name == u"MoveUpButton") {
      bindPress(MoveUpButton(), &winMain::MoveUpButton_Pressed);
    } else if (name == u"MoveDownButton") {
      bindPress(MoveDownButton(), &winMain::MoveDownButton_Pressed);
    } else if (name == u"ChapterApplyButton") {
      bindPress(ChapterApplyButton(), &winMain::ChapterApplyButton_Pressed);
    } else if (name == u"BrowseOutputButton") {
      bindPress(BrowseOutputButton(), &winMain::BrowseOutputButton_Pressed);
    } else if (name == u"ConvertButton") {
      bindPress(ConvertButton(), &winMain::ConvertButton_Pressed);
    } else if (name == u"StopButton") {
      bindPress(StopButton(), &winMain::StopButton_Pressed);
    } else if (name == u"SaveSettingsButton") {
      bindPress(SaveSettingsButton(), &winMain::SaveSettingsButton_Pressed);
    } else if (name == u"LoadSettingsButton") {
      bindPress(LoadSettingsButton(), &winMain::LoadSettingsButton_Pressed);
    } else if (name == u"ClearLogButton") {
      bindPress(ClearLogButton(), &winMain::ClearLogButton_Pressed);
    }
  }
}

// Control accessors.
platform::Label* winMain::TitleLabel() const { return ControlAs<platform::Label>(u"TitleLabel"); }
// Each accessor looks its control up by the design name on every call; a control renamed in the
// design needs its string changed here too, or the accessor answers null.
platform::TextField* winMain::TitleField() const { return ControlAs<platform::TextField>(u"TitleField"); }
platform::ListBox* winMain::FilesList() const { return ControlAs<platform::ListBox>(u"FilesList"); }
platform::PushButton* winMain::AddButton() const { return ControlAs<platform::PushButton>(u"AddButton"); }
platform::PushButton* winMain::RemoveButton() const {
  return ControlAs<platform::PushButton>(u"RemoveButton");
}
platform::PushButton* winMain::MoveUpButton() const {
  return ControlAs<platform::PushButton>(u"MoveUpButton");
}
platform::PushButton* winMain::MoveDownButton() const {
  return ControlAs<platform::PushButton>(u"MoveDownButton");
}
platform::Label* winMain::ChapterLabel() const { return ControlAs<platform::Label>(u"ChapterLabel"); }
platform::TextField* winMain::ChapterField() const {
  return ControlAs<platform::TextField>(u"ChapterField");
}
platform::PushButton* winMain::ChapterApplyButton() const {
  return ControlAs<platform::PushButton>(u"ChapterApplyButton");
}
platform::Label* winMain::OutputLabel() const { return ControlAs<platform::Label>(u"OutputLabel"); }
platform::TextField* winMain::OutputField() const {
  return ControlAs<platform::TextField>(u"OutputField");
}
platform::PushButton* winMain::BrowseOutputButton() const {
  return ControlAs<platform::PushButton>(u"BrowseOutputButton");
}
platform::PushButton* winMain::ConvertButton() const {
  return ControlAs<platform::PushButton>(u"ConvertButton");
}
platform::PushButton* winMain::StopButton() const { return ControlAs<platform::PushButton>(u"StopButton"); }
platform::PushButton* winMain::SaveSettingsButton() const {
  return ControlAs<platform::PushButton>(u"SaveSettingsButton");
}
platform::PushButton* winMain::LoadSettingsButton() const {
  return ControlAs<platform::PushButton>(u"LoadSettingsButton");
}
platform::ProgressBar* winMain::ProgressIndicator() const {
  return ControlAs<platform::ProgressBar>(u"ProgressIndicator");
}
platform::Label* winMain::StatusLabel() const { return ControlAs<platform::Label>(u"StatusLabel"); }
platform::Label* winMain::LogLabel() const { return ControlAs<platform::Label>(u"LogLabel"); }
platform::PushButton* winMain::ClearLogButton() const {
  return ControlAs<platform::PushButton>(u"ClearLogButton");
}
platform::TextArea* winMain::LogTextArea() const { return ControlAs<platform::TextArea>(u"LogTextArea"); }

// Design event methods.
void winMain::FilesList_SelectionChanged(platform::ListBox*) { OnFilesSelectionChanged(); }
// The sender is unused; each handler takes no arguments.
void winMain::AddButton_Pressed(platform::PushButton*) { AddFilesPressed(); }
void winMain::RemoveButton_Pressed(platform::PushButton*) { RemoveFilesPressed(); }
void winMain::MoveUpButton_Pressed(platform::PushButton*) { MoveUpPressed(); }
void winMain::MoveDownButton_Pressed(platform::PushButton*) { MoveDownPressed(); }
void winMain::ChapterField_TextChanged(platform::TextField*) { OnChapterFieldTextChanged(); }
void winMain::ChapterApplyButton_Pressed(platform::PushButton*) { ChapterApplyPressed(); }
void winMain::BrowseOutputButton_Pressed(platform::PushButton*) { BrowseOutputPressed(); }
void winMain::ConvertButton_Pressed(platform::PushButton*) { ConvertPressed(); }
// The Stop button reaches StopConversionPressed, not a handler named after the button.
void winMain::StopButton_Pressed(platform::PushButton*) { StopConversionPressed(); }
void winMain::SaveSettingsButton_Pressed(platform::PushButton*) { SaveSettingsPressed(); }
void winMain::LoadSettingsButton_Pressed(platform::PushButton*) { LoadSettingsPressed(); }
void winMain::ClearLogButton_Pressed(platform::PushButton*) { ClearLogPressed(); }

// Menu-item accessors.
QAction* winMain::HelpMenu() const { return MainMenuBar::Instance()->Item(QStringLiteral("HelpMenu")); }
QAction* winMain::HelpLicenseAgreement() const {
  return MainMenuBar::Instance()->Item(QStringLiteral("HelpLicenseAgreement"));
}
QAction* winMain::HelpAbout() const { return MainMenuBar::Instance()->Item(QStringLiteral("HelpAbout")); }
QAction* winMain::EditMenu() const { return MainMenuBar::Instance()->Item(QStringLiteral("EditMenu")); }
QAction* winMain::EditSelectAll() const {
  return MainMenuBar::Instance()->Item(QStringLiteral("EditSelectAll"));
}
QAction* winMain::EditSeparator2() const {
  return MainMenuBar::Instance()->Item(QStringLiteral("EditSeparator2"));
}
QAction* winMain::EditClear() const { return MainMenuBar::Instance()->Item(QStringLiteral("EditClear")); }
QAction* winMain::EditPaste() const { return MainMenuBar::Instance()->Item(QStringLiteral("EditPaste")); }
QAction* winMain::EditCopy() const { return MainMenuBar::Instance()->Item(QStringLiteral("EditCopy")); }
QAction* winMain::EditCut() const { return MainMenuBar::Instance()->Item(QStringLiteral("EditCut")); }
QAction* winMain::EditSeparator1() const {
  return MainMenuBar::Instance()->Item(QStringLiteral("EditSeparator1"));
}
QAction* winMain::EditUndo() const { return MainMenuBar::Instance()->Item(QStringLiteral("EditUndo")); }
QAction* winMain::FileMenu() const { return MainMenuBar::Instance()->Item(QStringLiteral("FileMenu")); }
QAction* winMain::FileQuit() const { return MainMenuBar::Instance()->Item(QStringLiteral("FileQuit")); }

// Window events reach their handlers.
void winMain::Opening() { Event_Opening(); }
// Every resize runs the window's layout again through LayoutControls.
void winMain::Resized() { Event_Resized(); }
// Closing ends any download and conversion through Event_Closing, which requests the application
// to quit even when ending them fails.
void winMain::Closing() { Event_Closing(); }
