/*
 * Connects the layout rules to the real main window. A fixed table maps each layout control name
 * to a typed accessor of winMain. WindowLayoutTarget answers the layout's size queries from the
 * window and looks each control up again on every read or write. Require turns a failed lookup
 * into NilObjectException, so Get and the setters throw where HasControl only answers false.
 * PlaceControls runs LayoutControls and, only when it reports a missing control, scans
 * kLayoutOrder to name the first control absent.
 */
#include "main_window/window_layout_target.h"

#include <array>
#include <utility>

#include "main_window/win_main.h"

namespace main_window {

namespace {

using Accessor = platform::Control* (*)(const winMain&);

// Turns a member accessor into a plain function pointer, so every table entry has the same
// Accessor type whichever member it calls.
template <auto Method>
platform::Control* Call(const winMain& window) {
  return (window.*Method)();
}

// Names are compared exactly, case included, so each must match the name the layout rules use.
const std::array<std::pair<QStringView, Accessor>, kLayoutControlCount> kAccessors{{
    {u"TitleLabel", &Call<&winMain::TitleLabel>},
    {u"TitleField", &Call<&winMain::TitleField>},
    {u"FilesList", &Call<&winMain::FilesList>},
    {u"AddButton", &Call<&winMain::AddButton>},
    {u"RemoveButton", &Call<&winMain::RemoveButton>},
    {u"MoveUpButton", &Call<&winMain::MoveUpButton>},
    {u"MoveDownButton", &Call<&winMain::MoveDownButton>},
    {u"ConvertButton", &Call<&winMain::ConvertButton>},
    {u"StopButton", &Call<&winMain::StopButton>},
    {u"SaveSettingsButton", &Call<&winMain::SaveSettingsButton>},
    {u"LoadSettingsButton", &Call<&winMain::LoadSettingsButton>},
    {u"ChapterLabel", &Call<&winMain::ChapterLabel>},
    {u"ChapterField", &Call<&winMain::ChapterField>},
    {u"ChapterApplyButton", &Call<&winMain::ChapterApplyButton>},
    {u"OutputLabel", &Call<&winMain::OutputLabel>},
    {u"OutputField", &Call<&winMain::OutputField>},
    {u"BrowseOutputButton", &Call<&winMain::BrowseOutputButton>},
    {u"ProgressIndicator", &Call<&winMain::ProgressIndicator>},
    {u"StatusLabel", &Call<&winMain::StatusLabel>},
    {u"LogLabel", &Call<&winMain::LogLabel>},
    {u"ClearLogButton", &Call<&winMain::ClearLogButton>},
    {u"LogTextArea", &Call<&winMain::LogTextArea>},
}};

}  // namespace

platform::Control* MainWindowControl(const winMain& window, QStringView name) {
  for (const auto& [controlName, accessor] : kAccessors) {
    // The first matching entry wins; an unknown name falls through to null.
    if (controlName == name) return accessor(window);
  }
  return nullptr;
}

// The lambda holds the window by reference, so the target must not outlive it.
WindowLayoutTarget::WindowLayoutTarget(winMain& window)
    : window_(window), lookup_([&window](QStringView name) { return MainWindowControl(window, name); }) {}

int WindowLayoutTarget::ContentWidth() { return window_.Width(); }
int WindowLayoutTarget::ContentHeight() { return window_.Height(); }

bool WindowLayoutTarget::HasControl(QStringView name) { return lookup_(name) != nullptr; }

// There is no caching: the control is fetched anew on each call, and an absent one becomes an
// exception naming it.
platform::Control& WindowLayoutTarget::Require(QStringView name) {
  platform::Control* control = lookup_(name);
  if (control == nullptr) {
    throw NilObjectException("the window has no control \"" + name.toString().toStdString() + "\"");
  }
  return *control;
}

ControlGeometry WindowLayoutTarget::Get(QStringView name) {
  const platform::Control& control = Require(name);
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

void WindowLayoutTarget::SetLeft(QStringView name, int value) { Require(name).SetLeft(value); }
void WindowLayoutTarget::SetTop(QStringView name, int value) { Require(name).SetTop(value); }
void WindowLayoutTarget::SetWidth(QStringView name, int value) { Require(name).SetWidth(value); }
void WindowLayoutTarget::SetHeight(QStringView name, int value) { Require(name).SetHeight(value); }

void PlaceControls(WindowLayoutTarget& target) {
  // Any outcome other than kMissingControl returns here; the scan below only serves to name the
  // missing control.
  if (LayoutControls(target) != LayoutOutcome::kMissingControl) return;
  // If every name in kLayoutOrder is found, the function returns without throwing.
  for (QStringView name : kLayoutOrder) {
    if (!target.HasControl(name)) {
      throw NilObjectException("LayoutControls: the window has no control \"" + name.toString().toStdString() +
                               "\"");
    }
  }
}

}  // namespace main_window
