#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <array>

// The main window's fixed layout rules and the fixed settings of its track list, kept apart from
// the widgets so that they can be checked on their own.
namespace main_window {

// The track list's columns.
inline constexpr int kFilesListColumnCount = 3;
inline constexpr std::array<QLatin1StringView, kFilesListColumnCount> kFilesListColumnHeadings{
    QLatin1StringView("File"), QLatin1StringView("Duration"), QLatin1StringView("Chapter Title")};
// Column widths in per cent of the list's width, in column order.
inline constexpr QLatin1StringView kFilesListColumnWidths{"45%,15%,40%"};
// The list's row-selection type: one row at a time.
inline constexpr int kFilesListRowSelectionType = 0;

// The 22 controls of the main window, in the order in which the layout places them.
inline constexpr int kLayoutControlCount = 22;
inline constexpr std::array<QStringView, kLayoutControlCount> kLayoutOrder{
    u"TitleLabel",         u"TitleField",         u"FilesList",          u"AddButton",
    u"RemoveButton",       u"MoveUpButton",       u"MoveDownButton",     u"ConvertButton",
    u"StopButton",         u"SaveSettingsButton", u"LoadSettingsButton", u"ChapterLabel",
    u"ChapterField",       u"ChapterApplyButton", u"OutputLabel",        u"OutputField",
    u"BrowseOutputButton", u"ProgressIndicator",  u"StatusLabel",        u"LogLabel",
    u"ClearLogButton",     u"LogTextArea"};

struct ControlGeometry {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ControlGeometry&, const ControlGeometry&) = default;
};

// What the layout needs of the window: its content size, and each control by name, whose
// geometry can be set one value at a time and read back. A control may hold another value than
// it was given (a field of fixed height, say); the layout builds on what it reads back.
class LayoutTarget {
 public:
  virtual ~LayoutTarget() = default;

  virtual int ContentWidth() = 0;
  virtual int ContentHeight() = 0;
  virtual bool HasControl(QStringView name) = 0;
  virtual ControlGeometry Get(QStringView name) = 0;
  virtual void SetLeft(QStringView name, int value) = 0;
  virtual void SetTop(QStringView name, int value) = 0;
  virtual void SetWidth(QStringView name, int value) = 0;
  virtual void SetHeight(QStringView name, int value) = 0;
};

enum class LayoutOutcome {
  kPlaced,          // all 22 controls placed
  kNoTrackList,     // no "FilesList" yet: nothing read or set
  kMissingControl,  // stopped at the first control the window lacks; those before it are placed
};

// Places all 22 controls from the window's content size: a right-hand column of 200 wide
// buttons, full-width controls on the left, a track list that takes up every change of height
// (at least 140 high) and the activity log across the bottom (at least 80 high). Each control
// gets its Left, Top, Width and Height, in that order, before the next one is touched; every
// run makes all 88 settings. Values that follow a neighbour are read back from it when needed.
LayoutOutcome LayoutControls(LayoutTarget& target);

}  // namespace main_window
