/*
 * Table-driven tests of start-up command-line parsing and start planning. Each row's arguments
 * become a byte list behind a fixed program name and go through ParseStartOptions. OptionsCase
 * rows check the parsed fields one by one. PlanCase rows also hand the parsed options and a
 * StartEnvironment to PlanStart and check the action and platform it picks. Both suites name each
 * generated test after its row's name field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/gui/command_line.h"
#include "support/qt_print.h"

namespace {

// One expected parse: the arguments given and the fields ParseStartOptions should produce for
// them. qtPlatform and qtDisplay default to empty, so rows that do not involve those Qt options
// can leave them out.
struct OptionsCase {
  const char* name;
  std::vector<const char*> arguments;  // After the program.
  // Compared as a QByteArray, so a name that is not UTF-8, such as one starting with the byte FF,
  // must come back byte for byte.
  const char* projectFile;
  bool convert;
  bool help;
  const char* error;  // Empty when the command line is accepted.
  // The value the row expects the parser to record for -platform or --platform, as text.
  const char* qtPlatform = "";
  const char* qtDisplay = "";
};

// Holds no state of its own; every test body reads its row through GetParam().
class StartOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(StartOptionsTest, Parsed) {
  // The program name stands first, as argv[0] does, so the parser must skip it rather than take it
  // as the project file.
  QList<QByteArray> arguments{QByteArrayLiteral("Quendrove")};
  // QByteArray(const char*) copies up to the terminating NUL, so any non-NUL byte in a row reaches
  // the parser unchanged.
  for (const char* argument : GetParam().arguments) arguments << QByteArray(argument);
  const StartOptions options = ParseStartOptions(arguments);
  // The error is checked first. When it is not empty the remaining fields are not compared, so
  // rejected rows fill them only to complete the struct.
  EXPECT_EQ(options.error, QString::fromUtf8(GetParam().error));
  if (!options.error.isEmpty()) return;
  EXPECT_EQ(options.projectFile, QByteArray(GetParam().projectFile));
  EXPECT_EQ(options.convert, GetParam().convert);
  EXPECT_EQ(options.help, GetParam().help);
  EXPECT_EQ(options.qtPlatform, QString::fromUtf8(GetParam().qtPlatform));
  EXPECT_EQ(options.qtDisplay, QString::fromUtf8(GetParam().qtDisplay));
}

// Worked example, row "QtOptions": -style takes Fusion, --platform takes offscreen (recorded as
// qtPlatform), -reverse takes nothing, b.tavrel is the project, and -display takes ":1" (recorded
// as qtDisplay). The name lambda turns each row name into the test's suffix, so names must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StartOptionsTest,
    ::testing::Values(
        OptionsCase{"Nothing", {}, "", false, false, ""},
        OptionsCase{"ProjectFile", {"my book.tavrel"}, "my book.tavrel", false, false, ""},
        // A name is kept as the very bytes given: a leading U+FEFF, a byte that is not UTF-8.
        OptionsCase{"ProjectFileWithByteOrderMark", {"\xEF\xBB\xBFp.tavrel"}, "\xEF\xBB\xBFp.tavrel", false,
                    false, ""},
        OptionsCase{"ProjectFileNotText", {"--convert", "\xFFp.tavrel"}, "\xFFp.tavrel", true, false, ""},
        OptionsCase{"ConvertBeforeOrAfter", {"b.tavrel", "--convert"}, "b.tavrel", true, false, ""},
        OptionsCase{"ConvertFirst", {"--convert", "/x/b.tavrel"}, "/x/b.tavrel", true, false, ""},
        OptionsCase{"Help", {"--help"}, "", false, true, ""},
        OptionsCase{"ConvertWithoutProject", {"--convert"}, "", true, false, "--convert needs a project file"},
        OptionsCase{"UnknownOption", {"--fast", "b.tavrel"}, "", false, false, "Unknown option: --fast"},
        OptionsCase{"TwoProjects", {"a.tavrel", "b.tavrel"}, "", false, false,
                    "Only one project file can be opened: b.tavrel"},
        // Qt's own options are left to Qt, with their values.
        OptionsCase{"QtOptions",
                    {"-style", "Fusion", "--platform", "offscreen", "-reverse", "b.tavrel", "-display", ":1"},
                    "b.tavrel", false, false, "", "offscreen", ":1"},
        OptionsCase{"QtJoinedValues", {"-style=Fusion", "--stylesheet=a.qss", "b.tavrel"}, "b.tavrel", false,
                    false, ""},
        OptionsCase{"QtValueNamesNoProject", {"-qwindowtitle", "a.tavrel", "b.tavrel"}, "b.tavrel", false,
                    false, ""},
        OptionsCase{"QtOptionJoinedWhereQtTakesNone", {"-platform=offscreen"}, "", false, false,
                    "Unknown option: -platform=offscreen"},
        OptionsCase{"LongerThanAQtOption", {"-stylex=Fusion"}, "", false, false,
                    "Unknown option: -stylex=Fusion"},
        // Each value is taken with its option: none of them is a second project file.
        OptionsCase{"QtWindowValues",
                    {"-title", "a.tavrel", "-icon", "a.tavrel", "-name", "a.tavrel", "-visual", "a.tavrel",
                     "-session", "a.tavrel", "-plugin", "a.tavrel", "-qwindowgeometry", "a.tavrel",
                     "-platformtheme", "a.tavrel", "b.tavrel"},
                    "b.tavrel", false, false, ""},
        OptionsCase{"QtWindowValuesLong",
                    {"--title", "a.tavrel", "--icon", "a.tavrel", "--name", "a.tavrel", "--visual", "a.tavrel",
                     "b.tavrel", "--geometry", "a.tavrel", "--platformpluginpath", "a.tavrel"},
                    "b.tavrel", false, false, ""},
        // Options without a value leave the next argument alone.
        OptionsCase{"QtNoGrab", {"-nograb", "b.tavrel"}, "b.tavrel", false, false, ""},
        OptionsCase{"QtDoGrab", {"--dograb", "b.tavrel"}, "b.tavrel", false, false, ""},
        OptionsCase{"QtTestability", {"-testability", "b.tavrel"}, "b.tavrel", false, false, ""},
        OptionsCase{"QtDevel", {"--qdevel", "b.tavrel"}, "b.tavrel", false, false, ""},
        OptionsCase{"QtDebug", {"-qdebug", "b.tavrel"}, "b.tavrel", false, false, ""},
        OptionsCase{"QtFlagsBothForms",
                    {"--nograb", "-dograb", "--testability", "-qdevel", "--qdebug", "--widgetcount", "--convert",
                     "b.tavrel"},
                    "b.tavrel", true, false, ""},
        OptionsCase{"QtTitleNotJoined", {"--title=Book"}, "", false, false, "Unknown option: --title=Book"}),
    [](const auto& info) { return std::string(info.param.name); });

// One expected start decision: the arguments and environment given, and the action and platform
// PlanStart should choose.
struct PlanCase {
  const char* name;
  std::vector<const char*> arguments;  // After the program.
  // Filled by position in the order shown here, which every constant and inline environment below
  // relies on.
  StartEnvironment environment;        // DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM, XDG_SESSION_TYPE
  StartAction action;
  // The platform list PlanStart should set, separated by ';' and tried in order, for example
  // "wayland;xcb;offscreen". Empty means the plan leaves the platform to Qt.
  const char* platform;
};

class StartPlanTest : public ::testing::TestWithParam<PlanCase> {};

// Runs the whole chain from parsing to planning, so a parse error in the arguments is expected to
// reach the plan as StartAction::Refuse.
TEST_P(StartPlanTest, Decided) {
  QList<QByteArray> arguments{QByteArrayLiteral("Quendrove")};
  for (const char* argument : GetParam().arguments) arguments << QByteArray(argument);
  // The environment is passed in, not read from the process, so each row is independent of the
  // variables the test runner has.
  const StartPlan plan = PlanStart(ParseStartOptions(arguments), GetParam().environment);
  EXPECT_EQ(plan.action, GetParam().action);
  EXPECT_EQ(plan.platform, QString::fromUtf8(GetParam().platform));
}

// All four variables empty. A window then needs a display, while a conversion expects only
// "offscreen".
const StartEnvironment kNoDisplay{};
// Only DISPLAY is set. Rows expect a window to run and a conversion to try "xcb;offscreen".
const StartEnvironment kX11{QStringLiteral(":0"), {}, {}, {}};
// Only WAYLAND_DISPLAY is set. A conversion is then expected to try "wayland;xcb;offscreen".
const StartEnvironment kWayland{{}, QStringLiteral("wayland-0"), {}, {}};
// A Wayland session with Xwayland's DISPLAY, and its WAYLAND_DISPLAY left out (sudo, ssh).
const StartEnvironment kWaylandSession{QStringLiteral(":0"), {}, {}, QStringLiteral("wayland")};
// The session type says Wayland but neither display variable is set. A window is expected to get
// NeedDisplay, and a conversion only "offscreen".
const StartEnvironment kWaylandSessionWithoutDisplay{{}, {}, {}, QStringLiteral("wayland")};

// Worked examples: "RefusedBeforeHelp" expects an unknown option to win over --help even on X11.
// "ConvertSessionTypeIsCaseSensitive" expects "Wayland" with a capital W not to count as a Wayland
// session, so DISPLAY alone gives "xcb;offscreen". "ConvertOnDisplayOption" expects a -display
// argument to act like DISPLAY. Rows with their own platform expect an empty platform.
INSTANTIATE_TEST_SUITE_P(
    Table, StartPlanTest,
    ::testing::Values(
        PlanCase{"HelpWithoutDisplay", {"--help"}, kNoDisplay, StartAction::ShowHelp, ""},
        PlanCase{"RefusedWithoutDisplay", {"--bogus", "--help"}, kNoDisplay, StartAction::Refuse, ""},
        PlanCase{"RefusedBeforeHelp", {"--help", "--bogus"}, kX11, StartAction::Refuse, ""},
        PlanCase{"RefusedConvert", {"--convert"}, kNoDisplay, StartAction::Refuse, ""},
        PlanCase{"WindowWithoutDisplay", {}, kNoDisplay, StartAction::NeedDisplay, ""},
        PlanCase{"ProjectWithoutDisplay", {"b.tavrel"}, kNoDisplay, StartAction::NeedDisplay, ""},
        PlanCase{"WindowOnX11", {"b.tavrel"}, kX11, StartAction::Run, ""},
        PlanCase{"WindowOnWayland", {}, kWayland, StartAction::Run, ""},
        PlanCase{"WindowOnOwnPlatform", {}, {{}, {}, QStringLiteral("offscreen"), {}}, StartAction::Run, ""},
        PlanCase{"WindowOnPlatformOption", {"-platform", "vnc"}, kNoDisplay, StartAction::Run, ""},
        PlanCase{"WindowOnDisplayOption", {"-display", ":1"}, kNoDisplay, StartAction::Run, ""},
        PlanCase{"ConvertWithoutDisplay", {"--convert", "b.tavrel"}, kNoDisplay, StartAction::Run, "offscreen"},
        PlanCase{"WindowInWaylandSession", {}, kWaylandSession, StartAction::Run, ""},
        PlanCase{"WindowInWaylandSessionWithoutDisplay", {}, kWaylandSessionWithoutDisplay,
                 StartAction::NeedDisplay, ""},
        // A conversion tries the platforms Qt would, then offscreen.
        PlanCase{"ConvertOnX11", {"--convert", "b.tavrel"}, kX11, StartAction::Run, "xcb;offscreen"},
        PlanCase{"ConvertOnWayland", {"--convert", "b.tavrel"}, kWayland, StartAction::Run,
                 "wayland;xcb;offscreen"},
        PlanCase{"ConvertInWaylandSession", {"--convert", "b.tavrel"}, kWaylandSession, StartAction::Run,
                 "wayland;xcb;offscreen"},
        PlanCase{"ConvertInX11Session", {"--convert", "b.tavrel"},
                 {QStringLiteral(":0"), {}, {}, QStringLiteral("x11")}, StartAction::Run, "xcb;offscreen"},
        PlanCase{"ConvertSessionTypeIsCaseSensitive", {"--convert", "b.tavrel"},
                 {QStringLiteral(":0"), {}, {}, QStringLiteral("Wayland")}, StartAction::Run, "xcb;offscreen"},
        PlanCase{"ConvertOnDisplayOption", {"--convert", "b.tavrel", "-display", ":1"}, kNoDisplay,
                 StartAction::Run, "xcb;offscreen"},
        PlanCase{"ConvertOnDisplayOptionInWaylandSession", {"--convert", "-display", ":1", "b.tavrel"},
                 kWaylandSessionWithoutDisplay, StartAction::Run, "wayland;xcb;offscreen"},
        PlanCase{"ConvertInWaylandSessionWithoutDisplay", {"--convert", "b.tavrel"}, kWaylandSessionWithoutDisplay,
                 StartAction::Run, "offscreen"},
        // A platform of the user's own is never replaced.
        PlanCase{"ConvertOnX11OnOwnPlatform", {"--convert", "b.tavrel"},
                 {QStringLiteral(":0"), {}, QStringLiteral("xcb"), {}}, StartAction::Run, ""},
        PlanCase{"ConvertInWaylandSessionOnOwnPlatform", {"--convert", "b.tavrel"},
                 {QStringLiteral(":0"), QStringLiteral("wayland-0"), QStringLiteral("wayland"),
                  QStringLiteral("wayland")},
                 StartAction::Run, ""},
        PlanCase{"ConvertOnX11OnPlatformOption", {"--convert", "-platform", "xcb", "b.tavrel"}, kX11,
                 StartAction::Run, ""},
        PlanCase{"ConvertOnOwnPlatform", {"--convert", "b.tavrel"}, {{}, {}, QStringLiteral("xcb"), {}},
                 StartAction::Run, ""},
        PlanCase{"ConvertOnPlatformOption", {"--convert", "b.tavrel", "--platform", "minimal"}, kNoDisplay,
                 StartAction::Run, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
