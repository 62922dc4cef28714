// Every design stream read back item by item: the complete ordered list of names and values, one
// table per control kind, written out here as data.

#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "platform/controls/window.h"
#include "ui_support/design_stream.h"
#include "ui_support/design_streams.h"

namespace {

using ui_support::ControlKind;

// One item as a stream must hold it: integers and enumerations as qint64, Booleans as bool,
// texts as QString, both float widths as double.
struct Item {
  // The name is the property name as read from the stream, for example "FontSize".
  std::string name;
  platform::PropertyValue value;
  // The defaulted comparison also compares the variant's alternative, so Int("X", 1) and Real("X",
  // 1.0) are unequal; the helper chosen for each item therefore fixes the type that the stream
  // must hold.
  bool operator==(const Item&) const = default;
};

// Google Test finds this overload by argument-dependent lookup and uses it when an Item comparison
// fails, printing for example FontSize = 13 (real), Title = "About" or Visible = True.
void PrintTo(const Item& item, std::ostream* os) {
  *os << item.name << " = ";
  // The visitor picks the format from the alternative actually held, so a type mismatch shows up
  // in the failure message as well as in the value.
  std::visit(
      [os](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // Each branch is chosen at compile time per alternative; any remaining alternative, such
        // as qint64, is streamed as it is.
        if constexpr (std::is_same_v<V, QString>) {
          *os << '"' << v.toStdString() << '"';
        } else if constexpr (std::is_same_v<V, bool>) {
          *os << (v ? "True" : "False");
        } else if constexpr (std::is_same_v<V, double>) {
          *os << v << " (real)";
        } else {
          *os << v;
        }
      },
      item.value);
}

// Each helper fixes the variant alternative through its parameter type: Int stores qint64, so
// Int("FontUnit", 0) never becomes a bool or a double, and Txt decodes its text as UTF-8.
Item Int(const char* name, qint64 value) { return {name, value}; }
Item Bool(const char* name, bool value) { return {name, value}; }
Item Txt(const char* name, const char* value) { return {name, QString::fromUtf8(value)}; }
Item Real(const char* name, double value) { return {name, value}; }

// The lowest 32-bit signed value, held as qint64 like every other integer item; every control
// checked in this file expects it as its Index.
constexpr qint64 kNoGroup = -2147483648LL;

// Reads the stream against the kind's property table and compares every item in order.
void ExpectItems(const platform::PropertyTable& table, QByteArrayView stream, const std::vector<Item>& expected) {
  // Only the name and value of each read item are kept, so the comparison ignores any other field
  // of DesignItem.
  std::vector<Item> actual;
  for (const ui_support::DesignItem& item : ui_support::ReadDesignStream(table, stream))
    actual.push_back({item.name, item.value});
  // A size mismatch is reported, but comparison goes on over the shared prefix so that the first
  // diverging position still shows; items are counted from 1 in the message.
  EXPECT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
    EXPECT_EQ(actual[i], expected[i]) << "item " << i + 1;
}

// SCOPED_TRACE adds the control's name to every failure below. ASSERT_EQ leaves only this helper
// when the kind differs, because reading against another kind's table would give meaningless
// diffs.
void ExpectControlItems(const ui_support::ControlStream& stream, ControlKind kind, const std::vector<Item>& expected) {
  SCOPED_TRACE(QString(stream.name).toStdString());
  ASSERT_EQ(stream.kind, kind);
  // A fresh control of the expected kind supplies the property table, so the stream is read
  // against exactly what that kind declares.
  const auto control = ui_support::MakeControl(kind);
  ExpectItems(control->DesignProperties(), stream.bytes, expected);
}

// Windows have no kind in their stream record, so the table comes from a default-constructed
// platform::Window instead.
void ExpectWindowItems(QByteArrayView stream, const std::vector<Item>& expected) {
  const platform::Window window;
  ExpectItems(window.DesignProperties(), stream, expected);
}

// Linear search by name. When no stream matches, the test is marked failed and a static empty
// stream is returned, so the reference stays valid and the caller can go on.
const ui_support::ControlStream& MainControl(const char* name) {
  for (const ui_support::ControlStream& stream : ui_support::MainControlStreams())
    if (stream.name == QLatin1StringView(name)) return stream;
  ADD_FAILURE() << "no stream for " << name;
  static const ui_support::ControlStream none{};
  return none;
}

// ---- The main window ----

TEST(StreamItems, MainWindow) {
  // The main window's stream must hold these eighteen items in exactly this order; only Title is
  // text.
  ExpectWindowItems(ui_support::MainWindowStream(),
                    {Int("Width", 960), Int("Height", 694), Int("MinimumWidth", 720), Int("MinimumHeight", 480),
                     Int("MaximumWidth", 32000), Int("MaximumHeight", 32000), Int("Type", 0),
                     Txt("Title", "Quendrove"), Bool("HasCloseButton", true), Bool("HasMaximizeButton", true),
                     Bool("HasMinimizeButton", true), Bool("HasFullScreenButton", false),
                     Bool("HasTitleBar", true), Bool("Resizeable", true), Bool("FullScreen", false),
                     Int("DefaultLocation", 2), Bool("Visible", true), Bool("HasBackgroundColor", false)});
}

// The fourteen items that every label, text field and push button of the main window begins with.
std::vector<Item> Placed(const char* name, qint64 left, qint64 top, qint64 width, qint64 height, qint64 tabIndex,
                         bool lockLeft = true, bool lockRight = false) {
  // Labels and text fields use the default locks (left on, right off). Buttons in the right-hand
  // column pass false and true, so they stay attached to the right edge. Every such control keeps
  // LockTop true and LockBottom false.
  return {Txt("Name", name),         Int("Index", kNoGroup),          Int("Left", left),
          Int("Top", top),           Int("Width", width),             Int("Height", height),
          Bool("LockLeft", lockLeft), Bool("LockTop", true),           Bool("LockRight", lockRight),
          Bool("LockBottom", false), Int("TabIndex", tabIndex),       Int("TabPanelIndex", 0),
          Bool("TabStop", false),    Bool("AllowAutoDeactivate", true)};
}

// first is taken by value, so the vector returned by Placed is appended to in place; the rest
// keeps its order after Placed's fourteen items.
std::vector<Item> Joined(std::vector<Item> first, std::initializer_list<Item> rest) {
  first.insert(first.end(), rest);
  return first;
}

// The five labels share one item order; the values per label stand in the rows below.
struct LabelRow {
  const char* name;
  const char* text;
  qint64 top, height, tabIndex;
  bool multiline, bold;
  double fontSize;
};

// Every main-window label sits at left 16 with width 720. For StatusLabel the row gives Top 524,
// Height 36, Multiline and Bold true, and FontSize 13.0 as a Real item.
std::vector<Item> LabelItems(const LabelRow& r) {
  return Joined(Placed(r.name, 16, r.top, 720, r.height, r.tabIndex),
                {Bool("Enabled", true), Txt("Tooltip", ""), Bool("Multiline", r.multiline),
                 Bool("Selectable", false), Int("TextAlignment", 0), Bool("Transparent", false),
                 Txt("Text", r.text), Bool("Visible", true), Bool("Bold", r.bold), Bool("Italic", false),
                 Txt("FontName", "System"), Bool("Underline", false), Real("FontSize", r.fontSize),
                 Int("FontUnit", 0)});
}

TEST(StreamItems, MainWindowLabels) {
  const LabelRow rows[] = {
      {"TitleLabel", "Audiobook Title", 16, 22, 0, false, true, 14.0},
      {"ChapterLabel", "Chapter Title", 382, 22, 7, false, false, 13.0},
      {"OutputLabel", "Output File", 442, 22, 10, false, false, 13.0},
      {"StatusLabel", "Ready", 524, 36, 15, true, true, 13.0},
      {"LogLabel", "Activity Log", 570, 22, 16, false, false, 13.0},
  };
  // Each row is looked up by name, so the order of the rows does not matter; only the order of
  // items within a stream is checked.
  for (const LabelRow& r : rows) ExpectControlItems(MainControl(r.name), ControlKind::Label, LabelItems(r));
}

struct FieldRow {
  const char* name;
  const char* hint;
  qint64 top, width, height, tabIndex;
  double fontSize;
};

// Fields differ in width: ChapterField ends at 16 + 562 = 578, before ChapterApplyButton's left of
// 586, and OutputField ends at 586, before BrowseOutputButton's left of 594.
std::vector<Item> FieldItems(const FieldRow& r) {
  return Joined(Placed(r.name, 16, r.top, r.width, r.height, r.tabIndex),
                {Bool("HasBorder", true), Bool("Enabled", true), Txt("Format", ""), Txt("Tooltip", ""),
                 Bool("Password", false), Bool("Transparent", false), Bool("AllowFocusRing", true),
                 Bool("Visible", true), Txt("FontName", "System"), Real("FontSize", r.fontSize),
                 Int("FontUnit", 0), Bool("Bold", false), Bool("Italic", false), Bool("Underline", false),
                 Txt("Hint", r.hint), Txt("Text", ""), Bool("AllowTabs", false), Int("TextAlignment", 0),
                 Bool("AllowSpellChecking", false), Int("MaximumCharactersAllowed", 0),
                 Txt("ValidationMask", ""), Bool("ReadOnly", false)});
}

TEST(StreamItems, MainWindowTextFields) {
  const FieldRow rows[] = {
      {"TitleField", "My Audiobook", 42, 720, 28, 1, 14.0},
      {"ChapterField", "", 408, 562, 26, 8, 13.0},
      {"OutputField", "", 468, 570, 28, 11, 13.0},
  };
  // Each field is read against the TextField table, whose item order differs from the label's
  // after the shared fourteen, for example HasBorder comes first.
  for (const FieldRow& r : rows) ExpectControlItems(MainControl(r.name), ControlKind::TextField, FieldItems(r));
}

struct ButtonRow {
  const char* name;
  const char* caption;
  qint64 left, top, width, height;
  bool lockLeft, lockRight;
  qint64 tabIndex;
  double fontSize;
  bool bold, visible;
};

// Left and both horizontal locks come from the row, because buttons sit in two places: the
// right-hand column at left 744, and beside a field.
std::vector<Item> ButtonItems(const ButtonRow& r) {
  return Joined(Placed(r.name, r.left, r.top, r.width, r.height, r.tabIndex, r.lockLeft, r.lockRight),
                {Int("MacButtonStyle", 0), Bool("Cancel", false), Txt("Caption", r.caption),
                 Bool("Default", false), Bool("Enabled", true), Txt("Tooltip", ""), Bool("Transparent", false),
                 Bool("Visible", r.visible), Txt("FontName", "System"), Real("FontSize", r.fontSize),
                 Int("FontUnit", 0), Bool("Bold", r.bold), Bool("Italic", false), Bool("Underline", false)});
}

TEST(StreamItems, MainWindowPushButtons) {
  // fontSize is a double member, so the integer literals 13, 14 and 12 become doubles and compare
  // as Real items. StopButton is the only row with visible false.
  const ButtonRow rows[] = {
      {"AddButton", "Add Files...", 744, 78, 200, 32, false, true, 3, 13, false, true},
      {"RemoveButton", "Remove", 744, 118, 200, 32, false, true, 4, 13, false, true},
      {"MoveUpButton", "Move Up", 744, 158, 200, 32, false, true, 5, 13, false, true},
      {"MoveDownButton", "Move Down", 744, 198, 200, 32, false, true, 6, 13, false, true},
      {"ChapterApplyButton", "Update Chapter", 586, 408, 150, 26, true, false, 9, 13, false, true},
      {"BrowseOutputButton", "Browse...", 594, 468, 140, 28, true, false, 12, 13, false, true},
      {"ConvertButton", "Create Audiobook", 744, 246, 200, 38, false, true, 13, 14, true, true},
      {"StopButton", "Stop", 744, 294, 200, 32, false, true, 21, 14, true, false},
      {"SaveSettingsButton", "Save Settings...", 744, 342, 200, 32, false, true, 19, 13, false, true},
      {"LoadSettingsButton", "Load Settings...", 744, 382, 200, 32, false, true, 20, 13, false, true},
      {"ClearLogButton", "Clear Log", 744, 564, 200, 28, false, true, 17, 12, false, true},
  };
  // Rows are looked up by name, as for the labels, and each stream must be of kind PushButton.
  for (const ButtonRow& r : rows)
    ExpectControlItems(MainControl(r.name), ControlKind::PushButton, ButtonItems(r));
}

// Written out in full rather than through Placed: the first thirteen items follow Placed's order,
// but _ScrollOffset and _ScrollWidth come before AllowAutoDeactivate.
TEST(StreamItems, MainWindowListBox) {
  ExpectControlItems(
      MainControl("FilesList"), ControlKind::ListBox,
      {Txt("Name", "FilesList"), Int("Index", kNoGroup), Int("Left", 16), Int("Top", 78), Int("Width", 720),
       Int("Height", 296), Bool("LockLeft", true), Bool("LockTop", true), Bool("LockRight", false),
       Bool("LockBottom", false), Int("TabIndex", 2), Int("TabPanelIndex", 0), Bool("TabStop", false),
       Int("_ScrollOffset", 0), Int("_ScrollWidth", -1), Bool("AllowAutoDeactivate", true),
       Bool("HasBorder", true), Int("ColumnCount", 1), Txt("ColumnWidths", ""), Int("DefaultRowHeight", -1),
       Bool("Enabled", true), Int("GridLineStyle", 0), Bool("HasHeader", true), Int("HeadingIndex", -1),
       Txt("Tooltip", ""), Txt("InitialValue", ""), Bool("HasHorizontalScrollbar", false),
       Bool("HasVerticalScrollbar", true), Bool("DropIndicatorVisible", false), Bool("Transparent", false),
       Bool("AllowFocusRing", true), Bool("Visible", true), Bool("Bold", false), Bool("Italic", false),
       Txt("FontName", "System"), Real("FontSize", 0), Int("FontUnit", 0), Bool("Underline", false),
       Bool("AllowAutoHideScrollbars", true), Bool("AllowResizableColumns", false),
       Bool("AllowRowDragging", false), Bool("AllowRowReordering", false), Bool("AllowExpandableRows", false),
       Bool("RequiresSelection", false), Int("RowSelectionType", 0)});
}

// The progress bar begins with five items before Name and has no TabStop item; it has AllowTabStop
// at the end instead. Value is a Real item while MaximumValue is an Int item.
TEST(StreamItems, MainWindowProgressBar) {
  ExpectControlItems(
      MainControl("ProgressIndicator"), ControlKind::ProgressBar,
      {Int("PanelIndex", 0), Int("_mIndex", 0), Txt("_mInitialParent", ""), Txt("_mName", ""),
       Int("_mPanelIndex", 0), Txt("Name", "ProgressIndicator"), Int("Index", kNoGroup), Int("Left", 16),
       Int("Top", 506), Int("Width", 720), Int("Height", 12), Bool("LockLeft", true), Bool("LockTop", true),
       Bool("LockRight", false), Bool("LockBottom", false), Int("TabIndex", 14), Int("TabPanelIndex", 0),
       Bool("AllowAutoDeactivate", true), Bool("Enabled", true), Txt("Tooltip", ""), Bool("Transparent", false),
       Bool("Visible", true), Bool("Indeterminate", true), Real("Value", 0), Int("MaximumValue", 100),
       Txt("InitialParent", ""), Bool("AllowTabStop", false)});
}

// The first fourteen items follow Placed's order, but LockTop is false while LockRight and
// LockBottom are true, which Placed cannot produce because it fixes LockTop to true. LineHeight
// and LineSpacing are Real items.
TEST(StreamItems, MainWindowTextArea) {
  ExpectControlItems(
      MainControl("LogTextArea"), ControlKind::TextArea,
      {Txt("Name", "LogTextArea"), Int("Index", kNoGroup), Int("Left", 16), Int("Top", 596), Int("Width", 928),
       Int("Height", 82), Bool("LockLeft", true), Bool("LockTop", false), Bool("LockRight", true),
       Bool("LockBottom", true), Int("TabIndex", 18), Int("TabPanelIndex", 0), Bool("TabStop", false),
       Bool("AllowAutoDeactivate", true), Bool("HasBorder", true), Bool("Enabled", true), Txt("Format", ""),
       Txt("Tooltip", ""), Bool("HideSelection", true), Real("LineHeight", 0), Real("LineSpacing", 1),
       Bool("Multiline", true), Bool("HasHorizontalScrollbar", false), Bool("HasVerticalScrollbar", true),
       Bool("AllowStyledText", false), Bool("Transparent", false), Bool("AllowFocusRing", true),
       Bool("Visible", true), Bool("Bold", false), Bool("Italic", false), Txt("FontName", "Menlo"),
       Real("FontSize", 11), Int("FontUnit", 0), Bool("Underline", false), Txt("Text", ""),
       Bool("AllowTabs", false), Int("TextAlignment", 0), Bool("AllowSpellChecking", false),
       Int("MaximumCharactersAllowed", 0), Txt("ValidationMask", ""), Bool("ReadOnly", true),
       Int("UnicodeMode", 0)});
}

// ---- The About and License windows: our own designs, whose items stand in the order of their
// names ----

const ui_support::ControlStream& HelpControl(const ui_support::WindowStreams& streams, const char* name) {
  // The same search as MainControl, over the control list of one help window, with the same static
  // fallback when the name is missing.
  for (const ui_support::ControlStream& stream : streams.controls)
    if (stream.name == QLatin1StringView(name)) return stream;
  ADD_FAILURE() << "no stream for " << name;
  static const ui_support::ControlStream none{};
  return none;
}

// The two help windows share the window item order of the main window; only their values differ.
TEST(StreamItems, HelpWindows) {
  // The About window has no close, maximise or minimise button, is not resizeable, and is not
  // visible at first.
  ExpectWindowItems(ui_support::AboutWindowStreams().window,
                    {Int("Width", 234), Int("Height", 398), Int("MinimumWidth", 64), Int("MinimumHeight", 64),
                     Int("MaximumWidth", 32000), Int("MaximumHeight", 32000), Int("Type", 0), Txt("Title", "About"),
                     Bool("HasCloseButton", false), Bool("HasMaximizeButton", false),
                     Bool("HasMinimizeButton", false), Bool("HasFullScreenButton", false),
                     Bool("HasTitleBar", true), Bool("Resizeable", false), Bool("FullScreen", false),
                     Int("DefaultLocation", 2), Bool("Visible", false), Bool("HasBackgroundColor", false)});
  // Unlike About, the License window is resizeable and visible.
  ExpectWindowItems(ui_support::LicenseWindowStreams().window,
                    {Int("Width", 600), Int("Height", 576), Int("MinimumWidth", 64), Int("MinimumHeight", 64),
                     Int("MaximumWidth", 32000), Int("MaximumHeight", 32000), Int("Type", 0),
                     Txt("Title", "License Agreement"), Bool("HasCloseButton", false),
                     Bool("HasMaximizeButton", false), Bool("HasMinimizeButton", false),
                     Bool("HasFullScreenButton", false), Bool("HasTitleBar", true), Bool("Resizeable", true),
                     Bool("FullScreen", false), Int("DefaultLocation", 2), Bool("Visible", true),
                     Bool("HasBackgroundColor", false)});
}

struct AboutLabelRow {
  const char* name;
  const char* text;
  qint64 left, top, width, height, tabIndex;
  bool tabStop;
  double fontSize;
  bool underline;
  bool multiline;
};

// Items stand in the alphabetical order of their names, from AllowAutoDeactivate to Width, and not
// in the Placed order of the main window.
std::vector<Item> AboutLabelItems(const AboutLabelRow& r) {
  return {Bool("AllowAutoDeactivate", true), Bool("AllowTabStop", r.tabStop), Bool("Bold", false),
          Bool("Enabled", true), Txt("FontName", "System"), Real("FontSize", r.fontSize), Int("FontUnit", 0),
          Int("Height", r.height), Int("Index", kNoGroup), Txt("InitialParent", ""), Bool("Italic", false),
          Int("Left", r.left), Bool("LockBottom", false), Bool("LockLeft", true), Bool("LockRight", false),
          Bool("LockTop", true), Bool("Multiline", r.multiline), Txt("Name", r.name), Bool("Selectable", false),
          Int("TabIndex", r.tabIndex), Int("TabPanelIndex", 0), Txt("Text", r.text), Int("TextAlignment", 0),
          Txt("Tooltip", ""), Int("Top", r.top), Bool("Transparent", false), Bool("Underline", r.underline),
          Bool("Visible", true), Int("Width", r.width)};
}

TEST(StreamItems, AboutLabels) {
  // The text of lblCopywrite includes a trailing "\r\n" that the stream must carry. It is the only
  // multiline row and the only one without a tab stop, and lblLink is the only underlined row,
  // with FontSize 0.
  const AboutLabelRow rows[] = {
      {"lblProgramName", "Program Name", 10, 7, 212, 35, 0, true, 20, false, false},
      {"lblVersionNumber", "Version Number", 10, 54, 212, 27, 1, true, 16, false, false},
      {"lblCopywrite", "Copywrite Information\r\n", 10, 93, 212, 59, 2, false, 12, false, true},
      {"lblLink", "tavrel.example", 20, 198, 200, 20, 4, true, 0, true, false},
  };
  for (const AboutLabelRow& r : rows)
    ExpectControlItems(HelpControl(ui_support::AboutWindowStreams(), r.name), ControlKind::Label,
                       AboutLabelItems(r));
}

struct AboutButtonRow {
  const char* name;
  const char* caption;
  qint64 left, top, width, height, tabIndex;
};

// Both buttons share every value except name, caption, geometry and tab index; both are bold and
// both have Default set to true.
TEST(StreamItems, AboutPushButtons) {
  const AboutButtonRow rows[] = {
      {"Button1", "OK", 81, 356, 80, 22, 3},
      {"btnLicense", "License Agreement", 52, 164, 130, 22, 6},
  };
  for (const AboutButtonRow& r : rows) {
    // The list is built inline for each row, in alphabetical order like the About labels.
    ExpectControlItems(
        HelpControl(ui_support::AboutWindowStreams(), r.name), ControlKind::PushButton,
        {Bool("AllowAutoDeactivate", true), Bool("AllowTabStop", true), Bool("Bold", true), Bool("Cancel", false),
         Txt("Caption", r.caption), Bool("Default", true), Bool("Enabled", true), Txt("FontName", "System"),
         Real("FontSize", 12), Int("FontUnit", 0), Int("Height", r.height), Int("Index", kNoGroup),
         Txt("InitialParent", ""), Bool("Italic", false), Int("Left", r.left), Bool("LockBottom", false),
         Bool("LockLeft", true), Bool("LockRight", false), Bool("LockTop", true), Int("MacButtonStyle", 0),
         Txt("Name", r.name), Int("TabIndex", r.tabIndex), Int("TabPanelIndex", 0), Txt("Tooltip", ""),
         Int("Top", r.top), Bool("Transparent", false), Bool("Underline", false), Bool("Visible", true),
         Int("Width", r.width)});
  }
}

// The image viewer has no font, text or caption items, only placement, lock and state items.
TEST(StreamItems, AboutImageViewer) {
  ExpectControlItems(
      HelpControl(ui_support::AboutWindowStreams(), "imgDonate"), ControlKind::ImageViewer,
      {Bool("AllowAutoDeactivate", true), Bool("AllowTabStop", true), Bool("Enabled", true), Int("Height", 105),
       Int("Index", kNoGroup), Txt("InitialParent", ""), Int("Left", 24), Bool("LockBottom", false),
       Bool("LockLeft", true), Bool("LockRight", false), Bool("LockTop", true), Txt("Name", "imgDonate"),
       Int("TabIndex", 5), Int("TabPanelIndex", 0), Txt("Tooltip", ""), Int("Top", 239), Bool("Transparent", false),
       Bool("Visible", true), Int("Width", 190)});
}

// This text area, unlike the main log, has UnicodeMode 1, is not read-only and allows spell
// checking and styled text. All four locks are set, with Left 0, Top 0 and Width 600, the window's
// width.
TEST(StreamItems, LicenseTextArea) {
  ExpectControlItems(
      HelpControl(ui_support::LicenseWindowStreams(), "txtLicense"), ControlKind::TextArea,
      {Bool("AllowAutoDeactivate", true), Bool("AllowFocusRing", true), Bool("AllowSpellChecking", true),
       Bool("AllowStyledText", true), Bool("AllowTabStop", false), Bool("AllowTabs", false), Bool("Bold", false),
       Bool("Enabled", true), Txt("FontName", "System"), Real("FontSize", 14), Int("FontUnit", 0),
       Txt("Format", ""), Bool("HasBorder", true), Bool("HasHorizontalScrollbar", false),
       Bool("HasVerticalScrollbar", true), Int("Height", 537), Bool("HideSelection", true), Int("Index", kNoGroup),
       Txt("InitialParent", ""), Bool("Italic", false), Int("Left", 0), Real("LineHeight", 0),
       Real("LineSpacing", 1), Bool("LockBottom", true), Bool("LockLeft", true), Bool("LockRight", true),
       Bool("LockTop", true), Int("MaximumCharactersAllowed", 0), Bool("Multiline", true),
       Txt("Name", "txtLicense"), Bool("ReadOnly", false), Int("TabIndex", 0), Int("TabPanelIndex", 0),
       Txt("Text", ""), Int("TextAlignment", 0), Txt("Tooltip", ""), Int("Top", 0), Bool("Transparent", false),
       Bool("Underline", false), Int("UnicodeMode", 1), Txt("ValidationMask", ""), Bool("Visible", true),
       Int("Width", 600)});
}

// The only bevel button checked. It is locked to the bottom and right at 505 by 543 with size 84
// by 24, so it ends at 589 across and 567 down, inside the 600 by 576 window.
TEST(StreamItems, LicenseBevelButton) {
  ExpectControlItems(
      HelpControl(ui_support::LicenseWindowStreams(), "btnOK"), ControlKind::BevelButton,
      {Bool("AllowAutoDeactivate", true), Bool("AllowFocus", true), Bool("AllowTabStop", false),
       Int("BevelStyle", 0), Bool("Bold", true), Int("ButtonStyle", 0), Txt("Caption", "OK"),
       Int("CaptionAlignment", 3), Int("CaptionDelta", 0), Int("CaptionPosition", 1), Bool("Enabled", true),
       Txt("FontName", "Consolas"), Real("FontSize", 15), Int("FontUnit", 0), Bool("HasBackgroundColor", true),
       Int("Height", 24), Int("IconAlignment", 0), Int("IconDeltaX", 0), Int("IconDeltaY", 0),
       Int("Index", kNoGroup), Txt("InitialParent", ""), Bool("Italic", false), Int("Left", 505),
       Bool("LockBottom", true), Bool("LockLeft", false), Bool("LockRight", true), Bool("LockTop", false),
       Int("MenuStyle", 0), Txt("Name", "btnOK"), Int("TabIndex", 1), Int("TabPanelIndex", 0), Txt("Tooltip", ""),
       Int("Top", 543), Bool("Transparent", false), Bool("Underline", false), Bool("Value", false),
       Bool("Visible", true), Int("Width", 84)});
}

}  // namespace
