/*
 * Describes the main window and its 22 controls as byte streams built at compile time with the
 * item helpers and Encode. Labels, text fields and buttons get their items from small design
 * structs, through PlacementItems plus a kind-specific tail. The file list, progress indicator and
 * log area have their items written out in full. Nothing here is sorted, so items are encoded in
 * the order written. kControls pairs each control's name and kind with its encoded view, and the
 * public functions return the window stream, the whole table, or one control's stream by name.
 */
#include <array>

#include "ui_support/design_streams.h"
#include "ui_support/stream_encoder.h"

namespace ui_support {
namespace {

using namespace encoding;

// The window is 960 by 694 with a floor of 720 by 480. The maximum of 32000 and all other window
// items are WindowItems' fixed values.
constexpr auto kWindowItems = WindowItems({.width = 960,
                                           .height = 694,
                                           .minimumWidth = 720,
                                           .minimumHeight = 480,
                                           .title = "Quendrove",
                                           .hasCloseButton = true,
                                           .hasMaximizeButton = true,
                                           .hasMinimizeButton = true,
                                           .resizeable = true,
                                           .visible = true});

// The items every control of the main window begins with: its name, place, anchors and tab order.
struct Placement {
  std::string_view name;
  std::int64_t left;
  std::int64_t top;
  std::int64_t width;
  std::int64_t height;
  std::int64_t tabIndex;
  bool lockLeft = true;
  bool lockRight = false;
};

// Fourteen items, with LockTop always on, LockBottom always off and TabStop always false. Only the
// left and right anchors vary between controls built through here.
constexpr std::array<Item, 14> PlacementItems(const Placement& p) {
  return {
      Text("Name", p.name),
      Integer("Index", kNoGroup),
      Integer("Left", p.left),
      Integer("Top", p.top),
      Integer("Width", p.width),
      Integer("Height", p.height),
      Boolean("LockLeft", p.lockLeft),
      Boolean("LockTop", true),
      Boolean("LockRight", p.lockRight),
      Boolean("LockBottom", false),
      Integer("TabIndex", p.tabIndex),
      Integer("TabPanelIndex", 0),
      Boolean("TabStop", false),
      Boolean("AllowAutoDeactivate", true),
  };
}

// Brace order for the initializers below: name, text, top, height, tab index, multiline, bold,
// font size.
struct LabelDesign {
  std::string_view name;
  std::string_view text;
  std::int64_t top;
  std::int64_t height;
  std::int64_t tabIndex;
  bool multiLine;
  bool bold;
  double fontSize;
};

// Every label stands at left 16 with width 720, lined up with the file list. Its 14 placement
// items plus 14 label items give the 28.
constexpr std::array<Item, 28> LabelItems(const LabelDesign& d) {
  return Join(PlacementItems({d.name, 16, d.top, 720, d.height, d.tabIndex}),
              std::array{
                  Boolean("Enabled", true),
                  Text("Tooltip", ""),
                  Boolean("Multiline", d.multiLine),
                  Boolean("Selectable", false),
                  Enumeration("TextAlignment", 0),
                  Boolean("Transparent", false),
                  Text("Text", d.text),
                  Boolean("Visible", true),
                  Boolean("Bold", d.bold),
                  Boolean("Italic", false),
                  Text("FontName", "System"),
                  Boolean("Underline", false),
                  Single("FontSize", d.fontSize),
                  ByteEnumeration("FontUnit", 0),
              });
}

// Brace order: name, hint, top, width, height, tab index, font size. The left edge is always 16.
struct FieldDesign {
  std::string_view name;
  std::string_view hint;
  std::int64_t top;
  std::int64_t width;
  std::int64_t height;
  std::int64_t tabIndex;
  double fontSize;
};

// 14 placement items and 22 field items make 36. Every field starts with empty text, is editable,
// has a border and has no validation mask.
constexpr std::array<Item, 36> FieldItems(const FieldDesign& d) {
  return Join(PlacementItems({d.name, 16, d.top, d.width, d.height, d.tabIndex}),
              std::array{
                  Boolean("HasBorder", true),
                  Boolean("Enabled", true),
                  Text("Format", ""),
                  Text("Tooltip", ""),
                  Boolean("Password", false),
                  Boolean("Transparent", false),
                  Boolean("AllowFocusRing", true),
                  Boolean("Visible", true),
                  Text("FontName", "System"),
                  Single("FontSize", d.fontSize),
                  ByteEnumeration("FontUnit", 0),
                  Boolean("Bold", false),
                  Boolean("Italic", false),
                  Boolean("Underline", false),
                  Text("Hint", d.hint),
                  Text("Text", ""),
                  Boolean("AllowTabs", false),
                  Enumeration("TextAlignment", 0),
                  Boolean("AllowSpellChecking", false),
                  Integer("MaximumCharactersAllowed", 0),
                  Text("ValidationMask", ""),
                  Boolean("ReadOnly", false),
              });
}

// Brace order: name, caption, left, top, width, height, lockLeft, lockRight, tab index, font size,
// bold, visible. The two lock flags go to PlacementItems as its last two fields.
struct ButtonDesign {
  std::string_view name;
  std::string_view caption;
  std::int64_t left;
  std::int64_t top;
  std::int64_t width;
  std::int64_t height;
  bool lockLeft;
  bool lockRight;
  std::int64_t tabIndex;
  double fontSize;
  bool bold;
  bool visible;
};

// Buttons here are never Default or Cancel. Visible comes from the design, which is how
// StopButton's stream marks it hidden. The count is 14 + 14 = 28 items.
constexpr std::array<Item, 28> ButtonItems(const ButtonDesign& d) {
  return Join(PlacementItems({d.name, d.left, d.top, d.width, d.height, d.tabIndex, d.lockLeft, d.lockRight}),
              std::array{
                  Enumeration("MacButtonStyle", 0),
                  Boolean("Cancel", false),
                  Text("Caption", d.caption),
                  Boolean("Default", false),
                  Boolean("Enabled", true),
                  Text("Tooltip", ""),
                  Boolean("Transparent", false),
                  Boolean("Visible", d.visible),
                  Text("FontName", "System"),
                  Single("FontSize", d.fontSize),
                  ByteEnumeration("FontUnit", 0),
                  Boolean("Bold", d.bold),
                  Boolean("Italic", false),
                  Boolean("Underline", false),
              });
}

// Buttons of the right-hand column stand at the top and the right; the two beside a text field
// at the top and the left.
constexpr ButtonDesign ColumnButton(std::string_view name, std::string_view caption, std::int64_t top,
                                    std::int64_t height, std::int64_t tabIndex, double fontSize,
                                    bool bold = false, bool visible = true) {
  // The column sits at left 744 with width 200, so its right edge at 944 leaves 16 to the window's
  // 960, matching the left margin. It is anchored right and not left.
  return {name, caption, 744, top, 200, height, false, true, tabIndex, fontSize, bold, visible};
}

// Written out in full because its items break the PlacementItems layout, with the scroll items
// placed between TabStop and AllowAutoDeactivate. It spans 16 to 736 across, next to the button
// column at 744, and 78 to 374 down.
constexpr std::array kFilesListItems = {
    Text("Name", "FilesList"),
    Integer("Index", kNoGroup),
    Integer("Left", 16),
    Integer("Top", 78),
    Integer("Width", 720),
    Integer("Height", 296),
    Boolean("LockLeft", true),
    Boolean("LockTop", true),
    Boolean("LockRight", false),
    Boolean("LockBottom", false),
    Integer("TabIndex", 2),
    Integer("TabPanelIndex", 0),
    Boolean("TabStop", false),
    Integer("_ScrollOffset", 0),
    Integer("_ScrollWidth", -1),
    Boolean("AllowAutoDeactivate", true),
    Boolean("HasBorder", true),
    Integer("ColumnCount", 1),
    Text("ColumnWidths", ""),
    Integer("DefaultRowHeight", -1),
    Boolean("Enabled", true),
    Enumeration("GridLineStyle", 0),
    Boolean("HasHeader", true),
    Integer("HeadingIndex", -1),
    Text("Tooltip", ""),
    Text("InitialValue", ""),
    Boolean("HasHorizontalScrollbar", false),
    Boolean("HasVerticalScrollbar", true),
    Boolean("DropIndicatorVisible", false),
    Boolean("Transparent", false),
    Boolean("AllowFocusRing", true),
    Boolean("Visible", true),
    Boolean("Bold", false),
    Boolean("Italic", false),
    Text("FontName", "System"),
    Single("FontSize", 0.0),
    ByteEnumeration("FontUnit", 0),
    Boolean("Underline", false),
    Boolean("AllowAutoHideScrollbars", true),
    Boolean("AllowResizableColumns", false),
    Boolean("AllowRowDragging", false),
    Boolean("AllowRowReordering", false),
    Boolean("AllowExpandableRows", false),
    Boolean("RequiresSelection", false),
    Enumeration("RowSelectionType", 0),
};

// Also written in full, because it opens with PanelIndex and the underscore items before Name. It
// ends with InitialParent and AllowTabStop instead of a TabStop item. It starts indeterminate,
// with Value 0 of a maximum of 100.
constexpr std::array kProgressIndicatorItems = {
    Integer("PanelIndex", 0),
    Integer("_mIndex", 0),
    Text("_mInitialParent", ""),
    Text("_mName", ""),
    Integer("_mPanelIndex", 0),
    Text("Name", "ProgressIndicator"),
    Integer("Index", kNoGroup),
    Integer("Left", 16),
    Integer("Top", 506),
    Integer("Width", 720),
    Integer("Height", 12),
    Boolean("LockLeft", true),
    Boolean("LockTop", true),
    Boolean("LockRight", false),
    Boolean("LockBottom", false),
    Integer("TabIndex", 14),
    Integer("TabPanelIndex", 0),
    Boolean("AllowAutoDeactivate", true),
    Boolean("Enabled", true),
    Text("Tooltip", ""),
    Boolean("Transparent", false),
    Boolean("Visible", true),
    Boolean("Indeterminate", true),
    Double("Value", 0.0),
    Integer("MaximumValue", 100),
    Text("InitialParent", ""),
    Boolean("AllowTabStop", false),
};

// Anchored left, right and bottom but not top, unlike every other control in this window. Its
// edges at 16 + 928 = 944 and 596 + 82 = 678 leave 16 to the right and bottom of the 960 by 694
// window. It is read-only and uses font size 11.
constexpr std::array kLogTextAreaItems = {
    Text("Name", "LogTextArea"),
    Integer("Index", kNoGroup),
    Integer("Left", 16),
    Integer("Top", 596),
    Integer("Width", 928),
    Integer("Height", 82),
    Boolean("LockLeft", true),
    Boolean("LockTop", false),
    Boolean("LockRight", true),
    Boolean("LockBottom", true),
    Integer("TabIndex", 18),
    Integer("TabPanelIndex", 0),
    Boolean("TabStop", false),
    Boolean("AllowAutoDeactivate", true),
    Boolean("HasBorder", true),
    Boolean("Enabled", true),
    Text("Format", ""),
    Text("Tooltip", ""),
    Boolean("HideSelection", true),
    Double("LineHeight", 0.0),
    Double("LineSpacing", 1.0),
    Boolean("Multiline", true),
    Boolean("HasHorizontalScrollbar", false),
    Boolean("HasVerticalScrollbar", true),
    Boolean("AllowStyledText", false),
    Boolean("Transparent", false),
    Boolean("AllowFocusRing", true),
    Boolean("Visible", true),
    Boolean("Bold", false),
    Boolean("Italic", false),
    Text("FontName", "Menlo"),
    Single("FontSize", 11.0),
    ByteEnumeration("FontUnit", 0),
    Boolean("Underline", false),
    Text("Text", ""),
    Boolean("AllowTabs", false),
    Enumeration("TextAlignment", 0),
    Boolean("AllowSpellChecking", false),
    Integer("MaximumCharactersAllowed", 0),
    Text("ValidationMask", ""),
    Boolean("ReadOnly", true),
    Enumeration("UnicodeMode", 0),
};

// Tab indices run from 0 to 21 but not in kControls order. StopButton takes 21, for example, while
// the log label, clear button and log area take 16 to 18.
constexpr auto kTitleLabelItems = LabelItems({"TitleLabel", "Audiobook Title", 16, 22, 0, false, true, 14.0});
constexpr auto kTitleFieldItems = FieldItems({"TitleField", "My Audiobook", 42, 720, 28, 1, 14.0});
// The four list buttons step down by 40 from top 78 with height 32, leaving a gap of 8 between
// each.
constexpr auto kAddButtonItems = ButtonItems(ColumnButton("AddButton", "Add Files...", 78, 32, 3, 13.0));
constexpr auto kRemoveButtonItems = ButtonItems(ColumnButton("RemoveButton", "Remove", 118, 32, 4, 13.0));
constexpr auto kMoveUpButtonItems = ButtonItems(ColumnButton("MoveUpButton", "Move Up", 158, 32, 5, 13.0));
constexpr auto kMoveDownButtonItems =
    ButtonItems(ColumnButton("MoveDownButton", "Move Down", 198, 32, 6, 13.0));
constexpr auto kChapterLabelItems =
    LabelItems({"ChapterLabel", "Chapter Title", 382, 22, 7, false, false, 13.0});
constexpr auto kChapterFieldItems = FieldItems({"ChapterField", "", 408, 562, 26, 8, 13.0});
// Built directly, not through ColumnButton, so it is anchored left. Its right edge at 586 + 150 =
// 736 lines up with the file list, and the chapter field ends at 16 + 562 = 578 just before it.
constexpr auto kChapterApplyButtonItems = ButtonItems(
    {"ChapterApplyButton", "Update Chapter", 586, 408, 150, 26, true, false, 9, 13.0, false, true});
constexpr auto kOutputLabelItems =
    LabelItems({"OutputLabel", "Output File", 442, 22, 10, false, false, 13.0});
constexpr auto kOutputFieldItems = FieldItems({"OutputField", "", 468, 570, 28, 11, 13.0});
// Anchored left like the chapter button, ending at 594 + 140 = 734.
constexpr auto kBrowseOutputButtonItems =
    ButtonItems({"BrowseOutputButton", "Browse...", 594, 468, 140, 28, true, false, 12, 13.0, false, true});
// Convert and Stop are the only bold column buttons, both at size 14. Convert is the taller of the
// two at 38.
constexpr auto kConvertButtonItems =
    ButtonItems(ColumnButton("ConvertButton", "Create Audiobook", 246, 38, 13, 14.0, true));
// Passes visible as false, so this button's stream starts it hidden.
constexpr auto kStopButtonItems =
    ButtonItems(ColumnButton("StopButton", "Stop", 294, 32, 21, 14.0, true, false));
constexpr auto kSaveSettingsButtonItems =
    ButtonItems(ColumnButton("SaveSettingsButton", "Save Settings...", 342, 32, 19, 13.0));
constexpr auto kLoadSettingsButtonItems =
    ButtonItems(ColumnButton("LoadSettingsButton", "Load Settings...", 382, 32, 20, 13.0));
// The only main-window label with Multiline on, and it is 36 high rather than 22.
constexpr auto kStatusLabelItems = LabelItems({"StatusLabel", "Ready", 524, 36, 15, true, true, 13.0});
constexpr auto kLogLabelItems = LabelItems({"LogLabel", "Activity Log", 570, 22, 16, false, false, 13.0});
constexpr auto kClearLogButtonItems =
    ButtonItems(ColumnButton("ClearLogButton", "Clear Log", 564, 28, 17, 12.0));

// Each Encode takes one of the named constexpr arrays above by reference. For the three full
// lists, std::array deduces the size from their initializers.
constexpr auto kWindow = Encode<kWindowItems>();
constexpr auto kTitleLabel = Encode<kTitleLabelItems>();
constexpr auto kTitleField = Encode<kTitleFieldItems>();
constexpr auto kFilesList = Encode<kFilesListItems>();
constexpr auto kAddButton = Encode<kAddButtonItems>();
constexpr auto kRemoveButton = Encode<kRemoveButtonItems>();
constexpr auto kMoveUpButton = Encode<kMoveUpButtonItems>();
constexpr auto kMoveDownButton = Encode<kMoveDownButtonItems>();
constexpr auto kChapterLabel = Encode<kChapterLabelItems>();
constexpr auto kChapterField = Encode<kChapterFieldItems>();
constexpr auto kChapterApplyButton = Encode<kChapterApplyButtonItems>();
constexpr auto kOutputLabel = Encode<kOutputLabelItems>();
constexpr auto kOutputField = Encode<kOutputFieldItems>();
constexpr auto kBrowseOutputButton = Encode<kBrowseOutputButtonItems>();
constexpr auto kConvertButton = Encode<kConvertButtonItems>();
constexpr auto kStopButton = Encode<kStopButtonItems>();
constexpr auto kSaveSettingsButton = Encode<kSaveSettingsButtonItems>();
constexpr auto kLoadSettingsButton = Encode<kLoadSettingsButtonItems>();
constexpr auto kProgressIndicator = Encode<kProgressIndicatorItems>();
constexpr auto kStatusLabel = Encode<kStatusLabelItems>();
constexpr auto kLogLabel = Encode<kLogLabelItems>();
constexpr auto kClearLogButton = Encode<kClearLogButtonItems>();
constexpr auto kLogTextArea = Encode<kLogTextAreaItems>();

using K = ControlKind;
// These names must equal the Name item inside each stream, and they are what MainControlStream
// matches against. MainControlStreams hands out the entries in this order.
constexpr std::array<ControlStream, 22> kControls = {{
    {QLatin1StringView("TitleLabel"), K::Label, View(kTitleLabel)},
    {QLatin1StringView("TitleField"), K::TextField, View(kTitleField)},
    {QLatin1StringView("FilesList"), K::ListBox, View(kFilesList)},
    {QLatin1StringView("AddButton"), K::PushButton, View(kAddButton)},
    {QLatin1StringView("RemoveButton"), K::PushButton, View(kRemoveButton)},
    {QLatin1StringView("MoveUpButton"), K::PushButton, View(kMoveUpButton)},
    {QLatin1StringView("MoveDownButton"), K::PushButton, View(kMoveDownButton)},
    {QLatin1StringView("ChapterLabel"), K::Label, View(kChapterLabel)},
    {QLatin1StringView("ChapterField"), K::TextField, View(kChapterField)},
    {QLatin1StringView("ChapterApplyButton"), K::PushButton, View(kChapterApplyButton)},
    {QLatin1StringView("OutputLabel"), K::Label, View(kOutputLabel)},
    {QLatin1StringView("OutputField"), K::TextField, View(kOutputField)},
    {QLatin1StringView("BrowseOutputButton"), K::PushButton, View(kBrowseOutputButton)},
    {QLatin1StringView("ConvertButton"), K::PushButton, View(kConvertButton)},
    {QLatin1StringView("StopButton"), K::PushButton, View(kStopButton)},
    {QLatin1StringView("SaveSettingsButton"), K::PushButton, View(kSaveSettingsButton)},
    {QLatin1StringView("LoadSettingsButton"), K::PushButton, View(kLoadSettingsButton)},
    {QLatin1StringView("ProgressIndicator"), K::ProgressBar, View(kProgressIndicator)},
    {QLatin1StringView("StatusLabel"), K::Label, View(kStatusLabel)},
    {QLatin1StringView("LogLabel"), K::Label, View(kLogLabel)},
    {QLatin1StringView("ClearLogButton"), K::PushButton, View(kClearLogButton)},
    {QLatin1StringView("LogTextArea"), K::TextArea, View(kLogTextArea)},
}};

}  // namespace

// The view points into a static array, so it stays valid for the whole run.
QByteArrayView MainWindowStream() {
  return View(kWindow);
}

// Returns a span over the static table, valid for the whole run.
std::span<const ControlStream> MainControlStreams() {
  return kControls;
}

// Scans the 22 entries in order, comparing case-sensitively against the table names, and names are
// unique so the first match is the only one. An unknown name gives a default QByteArrayView, which
// a caller can tell apart by its zero size.
QByteArrayView MainControlStream(QStringView name) {
  for (const ControlStream& control : kControls) {
    if (control.name == name) return control.bytes;
  }
  return {};
}

}  // namespace ui_support
