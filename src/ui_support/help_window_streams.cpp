/*
 * Builds, at compile time, the byte streams that describe the About window, the License window and
 * each of their controls. Each control's items come from a Placement, often with font and
 * kind-specific items added. They are joined into one array, sorted by name and encoded by Encode
 * into a static char array. The two ControlStream tables pair each control's name and kind with a
 * view over those bytes. AboutWindowStreams and LicenseWindowStreams hand out a window's own
 * stream together with its table, and every view points into static storage.
 */
#include <algorithm>
#include <array>

#include "about/about_links.h"
#include "ui_support/design_streams.h"
#include "ui_support/stream_encoder.h"

namespace ui_support {
namespace {

using namespace encoding;

// The controls of the About and License windows list their items in the byte order of the
// items' names.
template <std::size_t N>
constexpr std::array<Item, N> SortedByName(std::array<Item, N> items) {
  // std::sort is constexpr here and compares names byte by byte, so AllowAutoDeactivate sorts
  // before AllowTabStop and both before Bold. The sort is not stable, so two items with the same
  // name would land in an unspecified order. Item names within one control must therefore be
  // unique.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
  return items;
}

// The items every control of the two windows carries: it stands directly on the window, anchored
// as given, enabled, visible, opaque, without a tip.
struct Placement {
  std::string_view name;
  std::int64_t left;
  std::int64_t top;
  std::int64_t width;
  std::int64_t height;
  std::int64_t tabIndex;
  bool tabStop;
  bool lockLeft = true;
  bool lockTop = true;
  bool lockRight = false;
  bool lockBottom = false;
};

// Yields 19 items in a fixed order that callers then sort. Between controls, only the name, the
// rectangle, the tab index, the tab stop and the four anchors vary.
constexpr std::array<Item, 19> PlacementItems(const Placement& p) {
  return {
      Text("Name", p.name),
      Integer("Index", kNoGroup),
      Integer("Left", p.left),
      Integer("Top", p.top),
      Integer("Width", p.width),
      Integer("Height", p.height),
      Boolean("LockLeft", p.lockLeft),
      Boolean("LockTop", p.lockTop),
      Boolean("LockRight", p.lockRight),
      Boolean("LockBottom", p.lockBottom),
      Integer("TabIndex", p.tabIndex),
      Integer("TabPanelIndex", 0),
      Boolean("AllowTabStop", p.tabStop),
      Boolean("AllowAutoDeactivate", true),
      Boolean("Enabled", true),
      Boolean("Visible", true),
      Boolean("Transparent", false),
      Text("Tooltip", ""),
      Text("InitialParent", ""),
  };
}

struct FontDesign {
  std::string_view name;
  double size;
  bool bold;
  bool underline = false;
};

// FontUnit and Italic are fixed at 0 and false, so only the name, size, boldness and underline
// vary.
constexpr std::array<Item, 6> FontItems(const FontDesign& f) {
  return {
      Text("FontName", f.name), Single("FontSize", f.size), ByteEnumeration("FontUnit", 0),
      Boolean("Bold", f.bold),  Boolean("Italic", false),   Boolean("Underline", f.underline),
  };
}

// 19 placement, 6 font and 4 label items make the 29. If any part grows, this return type must
// grow with it or the file will not compile.
constexpr std::array<Item, 29> LabelItems(const Placement& p, const FontDesign& f, std::string_view text,
                                          bool multiLine) {
  return SortedByName(Join(PlacementItems(p), FontItems(f),
                           std::array{Text("Text", text), Boolean("Multiline", multiLine),
                                      Boolean("Selectable", false), Enumeration("TextAlignment", 0)}));
}

// Every push button here shares one font (System, 12, bold), is always Default and is never
// Cancel. The item count is 19 + 6 + 4 = 29.
constexpr std::array<Item, 29> PushButtonItems(const Placement& p, std::string_view caption) {
  return SortedByName(Join(PlacementItems(p), FontItems({"System", 12.0, true}),
                           std::array{Text("Caption", caption), Boolean("Default", true),
                                      Boolean("Cancel", false), Enumeration("MacButtonStyle", 0)}));
}

// Only width, height and title differ from WindowDesign's defaults. By its stream, the About
// window is neither resizeable nor visible, and its minimum stays 64 by 64.
constexpr auto kAboutWindowItems = WindowItems({.width = 234, .height = 398, .title = "About"});

// The link label shows the maker's web site as a bare host name.
constexpr std::string_view kWebSiteHost(about::kWebSiteHost.data(), about::kWebSiteHost.size());

// Placement fields in brace order are name, left, top, width, height, tab index and tab stop, and
// the anchors keep their left-and-top defaults. The labels stack down from top 7 at left 10, each
// 212 wide.
constexpr auto kProgramNameItems =
    LabelItems({"lblProgramName", 10, 7, 212, 35, 0, true}, {"System", 20.0, false}, "Program Name", false);
constexpr auto kVersionNumberItems = LabelItems({"lblVersionNumber", 10, 54, 212, 27, 1, true},
                                                {"System", 16.0, false}, "Version Number", false);
// The only label of this window with no tab stop and with Multiline on. Its text ends in a CR LF
// pair.
constexpr auto kCopywriteItems = LabelItems({"lblCopywrite", 10, 93, 212, 59, 2, false},
                                            {"System", 12.0, false}, "Copywrite Information\r\n", true);
constexpr auto kButton1Items = PushButtonItems({"Button1", 81, 356, 80, 22, 3, true}, "OK");
constexpr auto kLinkItems =
    LabelItems({"lblLink", 20, 198, 200, 20, 4, true}, {"System", 0.0, false, true}, kWebSiteHost, false);
// The image carries only the 19 placement items, with no font or kind-specific items.
constexpr auto kDonateItems = SortedByName(PlacementItems({"imgDonate", 24, 239, 190, 105, 5, true}));
// Centred: 52 + 130 = 182, which leaves 52 on each side of the 234-wide window.
constexpr auto kLicenseButtonItems =
    PushButtonItems({"btnLicense", 52, 164, 130, 22, 6, true}, "License Agreement");

// Unlike the About window, this one is resizeable and visible by its stream.
constexpr auto kLicenseWindowItems = WindowItems(
    {.width = 600, .height = 576, .title = "License Agreement", .resizeable = true, .visible = true});

// All four anchors are set, and the text area fills the window's width from 0,0. It has no tab
// stop, starts with empty text and uses UnicodeMode 1.
constexpr auto kLicenseTextItems = SortedByName(
    Join(PlacementItems({"txtLicense", 0, 0, 600, 537, 0, false, true, true, true, true}),
         FontItems({"System", 14.0, false}),
         std::array{Text("Text", ""), Boolean("Multiline", true), Boolean("HasBorder", true),
                    Boolean("HasHorizontalScrollbar", false), Boolean("HasVerticalScrollbar", true),
                    Boolean("AllowStyledText", true), Boolean("AllowSpellChecking", true),
                    Boolean("AllowTabs", false), Boolean("ReadOnly", false), Boolean("HideSelection", true),
                    Boolean("AllowFocusRing", true), Integer("MaximumCharactersAllowed", 0),
                    Double("LineHeight", 0.0), Double("LineSpacing", 1.0), Enumeration("TextAlignment", 0),
                    Enumeration("UnicodeMode", 1), Text("Format", ""), Text("ValidationMask", "")}));

// Anchored right and bottom only, with no tab stop. Its right edge is 505 + 84 = 589, 11 short of
// 600, and its bottom is 543 + 24 = 567, 9 short of 576.
constexpr auto kOkButtonItems = SortedByName(
    Join(PlacementItems({"btnOK", 505, 543, 84, 24, 1, false, false, false, true, true}),
         FontItems({"Consolas", 15.0, true}),
         std::array{Text("Caption", "OK"), Boolean("HasBackgroundColor", true), Boolean("AllowFocus", true),
                    Enumeration("BevelStyle", 0), Enumeration("ButtonStyle", 0),
                    Enumeration("CaptionAlignment", 3), Enumeration("CaptionPosition", 1),
                    Integer("CaptionDelta", 0), Enumeration("IconAlignment", 0), Integer("IconDeltaX", 0),
                    Integer("IconDeltaY", 0), Enumeration("MenuStyle", 0), Boolean("Value", false)}));

// Encode takes a namespace-scope constexpr array as its template argument, which is why every item
// list above is a named constant. Each result is a char array sized exactly by EncodedSize.
constexpr auto kAboutWindow = Encode<kAboutWindowItems>();
constexpr auto kProgramName = Encode<kProgramNameItems>();
constexpr auto kVersionNumber = Encode<kVersionNumberItems>();
constexpr auto kCopywrite = Encode<kCopywriteItems>();
constexpr auto kButton1 = Encode<kButton1Items>();
constexpr auto kLink = Encode<kLinkItems>();
constexpr auto kDonate = Encode<kDonateItems>();
constexpr auto kLicenseButton = Encode<kLicenseButtonItems>();
constexpr auto kLicenseWindow = Encode<kLicenseWindowItems>();
constexpr auto kLicenseText = Encode<kLicenseTextItems>();
constexpr auto kOkButton = Encode<kOkButtonItems>();

using K = ControlKind;
// Each name here must match the Name item encoded in its stream, because the two are written
// separately. The entries follow tab indices 0 to 6.
constexpr std::array<ControlStream, 7> kAboutControls = {{
    {QLatin1StringView("lblProgramName"), K::Label, View(kProgramName)},
    {QLatin1StringView("lblVersionNumber"), K::Label, View(kVersionNumber)},
    {QLatin1StringView("lblCopywrite"), K::Label, View(kCopywrite)},
    {QLatin1StringView("Button1"), K::PushButton, View(kButton1)},
    {QLatin1StringView("lblLink"), K::Label, View(kLink)},
    {QLatin1StringView("imgDonate"), K::ImageViewer, View(kDonate)},
    {QLatin1StringView("btnLicense"), K::PushButton, View(kLicenseButton)},
}};

constexpr std::array<ControlStream, 2> kLicenseControls = {{
    {QLatin1StringView("txtLicense"), K::TextArea, View(kLicenseText)},
    {QLatin1StringView("btnOK"), K::BevelButton, View(kOkButton)},
}};

}  // namespace

// Both functions return views into static arrays, so the result stays valid for the whole run and
// may be fetched any number of times.
WindowStreams AboutWindowStreams() {
  return {View(kAboutWindow), kAboutControls};
}
WindowStreams LicenseWindowStreams() {
  return {View(kLicenseWindow), kLicenseControls};
}

}  // namespace ui_support
