/*
 * Tests check the built-in design streams for the main, About and License windows. One test
 * compares chosen byte slices of TitleLabel's stream exactly. Others check, for each main-window
 * control in creation order, its name, kind, byte length and item count. Selected item values are
 * compared as raw bytes, and each stream must carry its Name item. Every stream is parsed with
 * ReadDesignStream against the DesignProperties of a control made for the stream's kind, because
 * the kind decides each value's width. ValueBytes turns the parsed item offsets back into the
 * exact value bytes of one item.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <memory>
#include <set>

#include "platform/controls/bevel_button.h"
#include "platform/controls/image_viewer.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/push_button.h"
#include "platform/controls/text_area.h"
#include "platform/controls/text_field.h"
#include "platform/controls/window.h"
#include "ui_support/design_stream.h"
#include "ui_support/design_streams.h"

namespace {

using ui_support::ControlKind;

QByteArray Hex(const char* spaced) {
  // Spaces are removed so the expected bytes can be written in spaced pairs.
  return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// The worked example: the first four items and the last two of TitleLabel's stream.
TEST(MainWindowStreams, TitleLabelMatchesTheWorkedExampleByteForByte) {
  const QByteArrayView stream = ui_support::MainControlStream(u"TitleLabel");
  // The stream must be 377 bytes; the slices below cover its first 58 bytes and its last 23, up to
  // index 376.
  ASSERT_EQ(stream.size(), 377);
  struct Slice {
    qsizetype first;
    qsizetype last;
    const char* hex;
  };
  const Slice slices[] = {
      {0, 3, "4E 61 6D 65"},
      {4, 4, "20"},
      {5, 8, "0A 00 00 00"},
      {9, 18, "54 69 74 6C 65 4C 61 62 65 6C"},
      {19, 23, "49 6E 64 65 78"},
      {24, 24, "20"},
      {25, 32, "00 00 00 80 FF FF FF FF"},
      {33, 36, "4C 65 66 74"},
      {37, 37, "20"},
      {38, 45, "10 00 00 00 00 00 00 00"},
      {46, 48, "54 6F 70"},
      {49, 49, "20"},
      {50, 57, "10 00 00 00 00 00 00 00"},
      {354, 361, "46 6F 6E 74 53 69 7A 65"},
      {362, 362, "20"},
      {363, 366, "00 00 60 41"},
      {367, 374, "46 6F 6E 74 55 6E 69 74"},
      {375, 375, "20"},
      {376, 376, "00"},
  };
  for (const Slice& s : slices) {
    // Both slice ends are inclusive, so the length is last - first + 1; for example, {5, 8} takes
    // four bytes.
    EXPECT_EQ(stream.sliced(s.first, s.last - s.first + 1).toByteArray(), Hex(s.hex))
        << "bytes " << s.first << " to " << s.last;
  }
}

struct StreamCase {
  const char* name;
  ControlKind kind;
  qsizetype bytes;
  std::size_t items;
};

// Each parameter pairs a table position with its expectations, so a control that appears at the
// wrong index fails even if its own data is right.
class MainControlStreamTest : public ::testing::TestWithParam<std::pair<std::size_t, StreamCase>> {};

TEST_P(MainControlStreamTest, HasItsNameKindLengthAndItemCountInCreationOrder) {
  const auto& [position, expected] = GetParam();
  const auto controls = ui_support::MainControlStreams();
  ASSERT_EQ(controls.size(), 22u);
  const ui_support::ControlStream& stream = controls[position];
  EXPECT_EQ(QString(stream.name), QString::fromLatin1(expected.name));
  EXPECT_EQ(stream.kind, expected.kind);
  EXPECT_EQ(stream.bytes.size(), expected.bytes);

  auto control = ui_support::MakeControl(stream.kind);
  // The item count comes from parsing, so it also proves that the whole stream reads without error
  // for that kind.
  const auto items = ui_support::ReadDesignStream(control->DesignProperties(), stream.bytes);
  EXPECT_EQ(items.size(), expected.items);
  std::set<std::string> names;
  // set::insert reports false for a repeat, so no item name may appear twice in one stream.
  for (const auto& item : items) EXPECT_TRUE(names.insert(item.name).second) << "twice: " << item.name;
}

// Rows follow creation order. Stream lengths differ even within a kind, while item counts stay
// fixed per kind; the progress bar's 27 items are the only count of 27.
constexpr StreamCase kMainControls[] = {
    {"TitleLabel", ControlKind::Label, 377, 28},
    {"TitleField", ControlKind::TextField, 501, 36},
    {"FilesList", ControlKind::ListBox, 729, 45},
    {"AddButton", ControlKind::PushButton, 371, 28},
    {"RemoveButton", ControlKind::PushButton, 368, 28},
    {"MoveUpButton", ControlKind::PushButton, 369, 28},
    {"MoveDownButton", ControlKind::PushButton, 373, 28},
    {"ChapterLabel", ControlKind::Label, 377, 28},
    {"ChapterField", ControlKind::TextField, 491, 36},
    {"ChapterApplyButton", ControlKind::PushButton, 382, 28},
    {"OutputLabel", ControlKind::Label, 374, 28},
    {"OutputField", ControlKind::TextField, 490, 36},
    {"BrowseOutputButton", ControlKind::PushButton, 377, 28},
    {"ConvertButton", ControlKind::PushButton, 379, 28},
    {"StopButton", ControlKind::PushButton, 364, 28},
    {"SaveSettingsButton", ControlKind::PushButton, 384, 28},
    {"LoadSettingsButton", ControlKind::PushButton, 384, 28},
    {"ProgressIndicator", ControlKind::ProgressBar, 408, 27},
    {"StatusLabel", ControlKind::Label, 368, 28},
    {"LogLabel", ControlKind::Label, 372, 28},
    {"ClearLogButton", ControlKind::PushButton, 373, 28},
    {"LogTextArea", ControlKind::TextArea, 618, 42},
};

// Pairs each table row with its index so the parameterised test can check the order.
std::vector<std::pair<std::size_t, StreamCase>> Positioned() {
  std::vector<std::pair<std::size_t, StreamCase>> cases;
  for (std::size_t i = 0; i < std::size(kMainControls); ++i) cases.emplace_back(i, kMainControls[i]);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, MainControlStreamTest, ::testing::ValuesIn(Positioned()),
                         [](const auto& info) { return std::string(info.param.second.name); });

// The raw value bytes of one item, found by reading the stream.
QByteArray ValueBytes(ControlKind kind, QByteArrayView stream, const char* property) {
  auto control = ui_support::MakeControl(kind);
  const auto items = ui_support::ReadDesignStream(control->DesignProperties(), stream);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name != property) continue;
    // The value starts after the name and its one-byte separator, and ends where the next item
    // starts or where the stream ends. For example, an item at offset 33 with a four-byte name has
    // its value at 38, which matches the slices in the byte-for-byte test.
    const qsizetype start = items[i].offset + static_cast<qsizetype>(items[i].name.size()) + 1;
    const qsizetype end = i + 1 < items.size() ? items[i + 1].offset : stream.size();
    return stream.sliced(start, end - start).toByteArray();
  }
  // An absent property yields an empty array, which can never equal the non-empty expected bytes.
  return {};
}

struct ValueCase {
  const char* control;
  ControlKind kind;
  const char* property;
  const char* hex;
};

class MainStreamValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(MainStreamValueTest, EncodesTheValueAsTheTypeSays) {
  const ValueCase& c = GetParam();
  const QByteArrayView stream = ui_support::MainControlStream(QString::fromLatin1(c.control));
  // An empty view means the control name was not found.
  ASSERT_FALSE(stream.isEmpty());
  EXPECT_EQ(ValueBytes(c.kind, stream, c.property), Hex(c.hex)) << c.control << "." << c.property;
}

// Widths follow the property's type: FontSize takes four bytes; Index, Value, MaximumValue,
// LineSpacing and LineHeight take eight; Visible takes one; and text values take a length field
// followed by the text bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, MainStreamValueTest,
    ::testing::Values(
        ValueCase{"AddButton", ControlKind::PushButton, "FontSize", "00 00 50 41"},
        ValueCase{"ConvertButton", ControlKind::PushButton, "FontSize", "00 00 60 41"},
        ValueCase{"ClearLogButton", ControlKind::PushButton, "FontSize", "00 00 40 41"},
        ValueCase{"StopButton", ControlKind::PushButton, "Visible", "00"},
        ValueCase{"StopButton", ControlKind::PushButton, "Index", "00 00 00 80 FF FF FF FF"},
        ValueCase{"FilesList", ControlKind::ListBox, "FontSize", "00 00 00 00"},
        ValueCase{"FilesList", ControlKind::ListBox, "_ScrollWidth", "FF FF FF FF FF FF FF FF"},
        ValueCase{"FilesList", ControlKind::ListBox, "ColumnWidths", "00 00 00 00"},
        ValueCase{"FilesList", ControlKind::ListBox, "Tooltip", "00 00 00 00"},
        ValueCase{"ProgressIndicator", ControlKind::ProgressBar, "Value", "00 00 00 00 00 00 00 00"},
        ValueCase{"ProgressIndicator", ControlKind::ProgressBar, "MaximumValue", "64 00 00 00 00 00 00 00"},
        ValueCase{"LogTextArea", ControlKind::TextArea, "LineSpacing", "00 00 00 00 00 00 F0 3F"},
        ValueCase{"LogTextArea", ControlKind::TextArea, "LineHeight", "00 00 00 00 00 00 00 00"},
        ValueCase{"LogTextArea", ControlKind::TextArea, "FontSize", "00 00 30 41"},
        ValueCase{"LogTextArea", ControlKind::TextArea, "FontName", "05 00 00 00 4D 65 6E 6C 6F"},
        ValueCase{"TitleField", ControlKind::TextField, "Hint",
                  "0C 00 00 00 4D 79 20 41 75 64 69 6F 62 6F 6F 6B"}),
    [](const auto& info) { return std::string(info.param.control) + "_" + info.param.property; });

TEST(MainWindowStreams, EveryControlStreamButTheProgressBarsBeginsWithItsName) {
  for (const ui_support::ControlStream& stream : ui_support::MainControlStreams()) {
    auto control = ui_support::MakeControl(stream.kind);
    const auto items = ui_support::ReadDesignStream(control->DesignProperties(), stream.bytes);
    const auto name =
        std::find_if(items.begin(), items.end(), [](const auto& i) { return i.name == "Name"; });
    ASSERT_NE(name, items.end());
    EXPECT_EQ(std::get<QString>(name->value), QString(stream.name));
    // Comparing the two booleans checks both directions: Name comes first for every kind except
    // the progress bar, and is not first for the progress bar.
    EXPECT_EQ(name == items.begin(), stream.kind != ControlKind::ProgressBar)
        << QString(stream.name).toStdString();
  }
  // An unknown control name gives an empty stream rather than throwing.
  EXPECT_TRUE(ui_support::MainControlStream(u"NoSuchControl").isEmpty());
}

TEST(HelpWindowStreams, ControlsComeInCreationOrderWithTheirKinds) {
  std::vector<std::pair<QString, ControlKind>> about;
  // The About and License windows must list their controls in creation order with the kinds shown.
  for (const auto& s : ui_support::AboutWindowStreams().controls) about.emplace_back(QString(s.name), s.kind);
  const std::vector<std::pair<QString, ControlKind>> expectedAbout = {
      {QStringLiteral("lblProgramName"), ControlKind::Label},
      {QStringLiteral("lblVersionNumber"), ControlKind::Label},
      {QStringLiteral("lblCopywrite"), ControlKind::Label},
      {QStringLiteral("Button1"), ControlKind::PushButton},
      {QStringLiteral("lblLink"), ControlKind::Label},
      {QStringLiteral("imgDonate"), ControlKind::ImageViewer},
      {QStringLiteral("btnLicense"), ControlKind::PushButton}};
  EXPECT_EQ(about, expectedAbout);

  std::vector<std::pair<QString, ControlKind>> license;
  for (const auto& s : ui_support::LicenseWindowStreams().controls)
    license.emplace_back(QString(s.name), s.kind);
  const std::vector<std::pair<QString, ControlKind>> expectedLicense = {
      {QStringLiteral("txtLicense"), ControlKind::TextArea},
      {QStringLiteral("btnOK"), ControlKind::BevelButton}};
  EXPECT_EQ(license, expectedLicense);
}

}  // namespace
