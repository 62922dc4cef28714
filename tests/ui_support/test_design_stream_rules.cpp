/*
 * Tests pin down the rules ApplyDesignStream follows when it reads a design stream into a control.
 * Each case builds a stream with StreamBuilder, makes a fresh control with MakeControl, applies
 * the stream, and then inspects the control. Accepted streams must set what their items say: names
 * match regardless of case, later items override earlier ones, and underscore-prefixed items are
 * stored and readable through StoredValue. Malformed streams must throw DesignStreamError,
 * reporting the offending property name and byte offset. Rejection is all-or-nothing: the
 * control's Name set before the call must survive even when a valid Name item precedes the fault.
 * One further test shows that a value's byte width depends on the target control's kind, so the
 * same bytes can be valid for one kind and malformed for another.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>
#include <memory>
#include <string>

#include "platform/controls/bevel_button.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/text_area.h"
#include "platform/controls/text_field.h"
#include "support/stream_builder.h"
#include "ui_support/design_stream.h"
#include "ui_support/design_streams.h"

namespace {

using test_support::StreamBuilder;
using ui_support::ControlKind;

// The stream is a function so its bytes are built when the test runs; check receives the control
// after the stream has been applied.
struct AcceptCase {
  const char* title;
  ControlKind kind;
  std::function<QByteArray()> stream;
  std::function<void(platform::Control&)> check;
};

// GoogleTest prints a parameter through this overload, so failures name the case by its title
// instead of dumping the function members.
void PrintTo(const AcceptCase& c, std::ostream* os) {
  *os << c.title;
}

class AppliedStreamTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(AppliedStreamTest, SetsWhatTheItemsSay) {
  const AcceptCase& c = GetParam();
  std::unique_ptr<platform::Control> control = ui_support::MakeControl(c.kind);
  ui_support::ApplyDesignStream(*control, c.stream());
  c.check(*control);
}

template <class T>
T& As(platform::Control& control) {
  return dynamic_cast<T&>(control);
}

const AcceptCase kAcceptCases[] = {
    {"LabelMultilineMatchesMultiLine", ControlKind::Label,
     [] { return StreamBuilder().Boolean("Multiline", true).Bytes(); },
     [](platform::Control& c) {
       EXPECT_TRUE(As<platform::Label>(c).MultiLine());
       // The Multiline item sets MultiLine and also turns on word wrap in the QLabel.
       EXPECT_TRUE(As<platform::Label>(c).LabelWidget()->wordWrap());
     }},
    {"NameCaseIsIgnoredEntirely", ControlKind::Label,
     [] { return StreamBuilder().Boolean("mULTILINE", true).Text("TEXT", "Ready").Bytes(); },
     [](platform::Control& c) {
       // Both a mixed-case boolean name and an all-capitals text name are accepted.
       EXPECT_TRUE(As<platform::Label>(c).MultiLine());
       EXPECT_EQ(As<platform::Label>(c).Text(), QStringLiteral("Ready"));
     }},
    {"TextAreaMultilineMatchesMultiLine", ControlKind::TextArea,
     [] { return StreamBuilder().Boolean("Multiline", false).Bytes(); },
     [](platform::Control& c) { EXPECT_FALSE(As<platform::TextArea>(c).MultiLine()); }},
    {"TabStopReachesAllowTabStop", ControlKind::TextField,
     [] { return StreamBuilder().Boolean("TabStop", false).Bytes(); },
     [](platform::Control& c) {
       // Stored only: Tab still reaches the field.
       EXPECT_FALSE(c.AllowTabStop());
       // The focus policy stays StrongFocus whatever TabStop holds.
       EXPECT_EQ(c.Widget()->focusPolicy(), Qt::StrongFocus);
     }},
    {"AllowTabStopLeavesTheSameState", ControlKind::TextField,
     [] { return StreamBuilder().Boolean("AllowTabStop", false).Bytes(); },
     [](platform::Control& c) {
       // Stored only: Tab still reaches the field.
       EXPECT_FALSE(c.AllowTabStop());
       // AllowTabStop and TabStop both reach the same stored flag.
       EXPECT_EQ(c.Widget()->focusPolicy(), Qt::StrongFocus);
     }},
    {"ProgressValueIsAnEightByteFloat", ControlKind::ProgressBar,
     [] { return StreamBuilder().Double("Value", 42.5).Integer("MaximumValue", 100).Bytes(); },
     [](platform::Control& c) {
       // Value is read as an eight-byte float, and MaximumValue as an integer.
       EXPECT_DOUBLE_EQ(As<platform::ProgressBar>(c).Value(), 42.5);
       EXPECT_EQ(As<platform::ProgressBar>(c).MaximumValue(), 100);
     }},
    {"BevelValueIsABoolean", ControlKind::BevelButton,
     [] {
       return StreamBuilder()
           .Enumeration("ButtonStyle", 1)
           .Boolean("Value", true)
           .Text("Caption", "OK")
           .Bytes();
     },
     [](platform::Control& c) {
       // With style 1, Value true also checks the Qt button.
       EXPECT_TRUE(As<platform::BevelButton>(c).Value());
       EXPECT_TRUE(As<platform::BevelButton>(c).Button()->isChecked());
       EXPECT_EQ(As<platform::BevelButton>(c).Caption(), QStringLiteral("OK"));
     }},
    {"HiddenItemsAreAcceptedAndNameWinsAfterThem", ControlKind::ProgressBar,
     [] {
       // Underscore items sit alongside their visible twins; Name comes after _mName, and the
       // control's Name takes the Name item while _mName stays a separate stored value.
       return StreamBuilder()
           .Integer("PanelIndex", 0)
           .Integer("_mIndex", 0)
           .Text("_mInitialParent", "")
           .Text("_mName", "")
           .Integer("_mPanelIndex", 0)
           .Text("Name", "ProgressIndicator")
           .Integer("Index", -2147483648LL)
           .Text("InitialParent", "")
           .Bytes();
     },
     [](platform::Control& c) {
       EXPECT_EQ(c.Name(), QStringLiteral("ProgressIndicator"));
       // The index reads back as the full 32-bit minimum, held in a 64-bit value.
       EXPECT_EQ(c.Index(), -2147483648LL);
       // StoredValue returns the raw value a stream item carried, apart from any control property
       // it maps to.
       EXPECT_EQ(c.StoredValue("_mName"), platform::PropertyValue(QString()));
       EXPECT_EQ(c.StoredValue("_mIndex"), platform::PropertyValue(qint64{0}));
     }},
    {"EightFFBytesReadAsMinusOne", ControlKind::ListBox,
     [] {
       // Append writes raw bytes: an item name with its space separator, then eight 0xFF bytes as
       // the value.
       return StreamBuilder()
           .Append("_ScrollWidth ")
           .Append(QByteArray(8, '\xFF'))
           .Integer("DefaultRowHeight", -1)
           .Bytes();
     },
     [](platform::Control& c) {
       EXPECT_EQ(c.StoredValue("_ScrollWidth"), platform::PropertyValue(qint64{-1}));
       // StoredValue lookups ignore case, just as item names do.
       EXPECT_EQ(c.StoredValue("defaultrowheight"), platform::PropertyValue(qint64{-1}));
     }},
    {"LaterItemOverridesEarlier", ControlKind::TextField,
     [] { return StreamBuilder().Text("Text", "first").Text("Text", "second").Bytes(); },
     [](platform::Control& c) { EXPECT_EQ(As<platform::TextField>(c).Text(), QStringLiteral("second")); }},
    {"EmptyStreamChangesNothing", ControlKind::Label, [] { return QByteArray(); },
     [](platform::Control& c) { EXPECT_EQ(As<platform::Label>(c).Text(), QString()); }},
};

// Each case is named by its title in the test output.
INSTANTIATE_TEST_SUITE_P(Rules, AppliedStreamTest, ::testing::ValuesIn(kAcceptCases),
                         [](const auto& info) { return std::string(info.param.title); });

// The same Value bytes mean different widths on the two kinds.
TEST(DesignStreamRules, ValueWidthComesFromTheTargetsClass) {
  // Double writes eight value bytes, which the progress bar expects for Value.
  const QByteArray progressForm = StreamBuilder().Double("Value", 0.0).Bytes();
  auto bevel = ui_support::MakeControl(ControlKind::BevelButton);
  // Read as a Boolean the first value byte is 00 and the next seven bytes form no item.
  EXPECT_THROW(ui_support::ApplyDesignStream(*bevel, progressForm), ui_support::DesignStreamError);

  const QByteArray bevelForm = StreamBuilder().Boolean("Value", true).Bytes();
  auto bar = ui_support::MakeControl(ControlKind::ProgressBar);
  // The reverse fails too: one boolean byte cannot supply the eight bytes the progress bar reads.
  EXPECT_THROW(ui_support::ApplyDesignStream(*bar, bevelForm), ui_support::DesignStreamError);
}

// A malformed stream together with the property name and byte offset the error must report.
struct RejectCase {
  const char* title;
  ControlKind kind;
  QByteArray stream;
  const char* property;
  qsizetype offset;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
  *os << c.title;
}

class MalformedStreamTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(MalformedStreamTest, IsRejectedNamingThePropertyAndOffsetAndChangesNothing) {
  const RejectCase& c = GetParam();
  std::unique_ptr<platform::Control> control = ui_support::MakeControl(c.kind);
  // Setting Name to "before" first lets the final check show that no item was applied, including
  // the valid Name item that precedes the fault.
  control->SetName(QStringLiteral("before"));
  try {
    ui_support::ApplyDesignStream(*control, c.stream);
    FAIL() << "accepted";
  } catch (const ui_support::DesignStreamError& e) {
    EXPECT_EQ(e.Property(), c.property) << e.what();
    EXPECT_EQ(e.Offset(), c.offset) << e.what();
    // The message text must contain the offset written in decimal.
    EXPECT_NE(std::string(e.what()).find(std::to_string(c.offset)), std::string::npos) << e.what();
  }
  // Items before the fault were not applied either.
  EXPECT_EQ(control->Name(), QStringLiteral("before"));
}

// Named yields 10 bytes, so each faulty item below starts at offset 10. A fault in a value is
// reported where the value begins: 10, plus the name length, plus one separator byte.
QByteArray Named() {
  return StreamBuilder().Text("Name", "X").Bytes();
}  // 10 bytes

// Worked offsets: "Left" gives 10 + 4 + 1 = 15, "FontSize" gives 19, and "Visible" gives 18.
// Faults in the name itself (unknown, belonging to another kind, empty, or with no separator, like
// "Vis") are reported at the item start, 10. Truncated numbers, a missing boolean, text lengths
// reaching past the end (huge ones included), the boolean bytes 02 and FF, and text that is not
// UTF-8 are all rejected.
const RejectCase kRejectCases[] = {
    {"UnknownName", ControlKind::Label, Named() + StreamBuilder().Boolean("Bogus", true).Bytes(), "Bogus",
     10},
    {"NameOfAnotherKind", ControlKind::Label, Named() + StreamBuilder().Text("Caption", "OK").Bytes(),
     "Caption", 10},
    {"EmptyName", ControlKind::Label, Named() + QByteArray(" \x01", 2), "", 10},
    {"IntegerCutShort", ControlKind::Label, Named() + QByteArray("Left \x10\x00\x00", 8), "Left", 15},
    {"FloatCutShort", ControlKind::Label, Named() + QByteArray("FontSize \x00\x00", 11), "FontSize", 19},
    {"BooleanMissingAtTheEnd", ControlKind::Label, Named() + QByteArray("Visible "), "Visible", 18},
    {"TextLengthCutShort", ControlKind::Label, Named() + QByteArray("Text \x05\x00", 7), "Text", 15},
    {"TextRunsPastTheEnd", ControlKind::Label,
     Named() + QByteArray("Text \x0A\x00\x00\x00"
                          "abc",
                          12),
     "Text", 15},
    {"HugeTextLength", ControlKind::Label,
     Named() + QByteArray("Text \xFF\xFF\xFF\xFF"
                          "abc",
                          12),
     "Text", 15},
    {"BooleanByteTwo", ControlKind::Label, Named() + QByteArray("Visible \x02", 9), "Visible", 18},
    {"BooleanByteFF", ControlKind::TextField, Named() + QByteArray("ReadOnly \xFF", 10), "ReadOnly", 19},
    {"TrailingBytesWithoutSeparator", ControlKind::Label, Named() + QByteArray("Vis"), "Vis", 10},
    {"TextNotUtf8", ControlKind::Label, Named() + QByteArray("Text \x02\x00\x00\x00\xC3\x28", 11), "Text",
     15},
};

// Cases appear under their titles.
INSTANTIATE_TEST_SUITE_P(Rules, MalformedStreamTest, ::testing::ValuesIn(kRejectCases),
                         [](const auto& info) { return std::string(info.param.title); });

}  // namespace
