#include <gtest/gtest.h>

#include <vector>

#include "app/gui/command_line.h"
#include "support/qt_print.h"

namespace {

struct OptionsCase {
  const char* name;
  std::vector<const char*> arguments;  // After the program.
  const char* projectFile;
  bool convert;
  bool help;
  const char* error;  // Empty when the command line is accepted.
  const char* qtPlatform = "";
  const char* qtDisplay = "";
};

class StartOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(StartOptionsTest, Parsed) {
  QStringList arguments{QStringLiteral("Quendrove")};
  for (const char* argument : GetParam().arguments) arguments << QString::fromUtf8(argument);
  const StartOptions options = ParseStartOptions(arguments);
  EXPECT_EQ(options.error, QString::fromUtf8(GetParam().error));
  if (!options.error.isEmpty()) return;
  EXPECT_EQ(options.projectFile, QString::fromUtf8(GetParam().projectFile));
  EXPECT_EQ(options.convert, GetParam().convert);
  EXPECT_EQ(options.help, GetParam().help);
  EXPECT_EQ(options.qtPlatform, QString::fromUtf8(GetParam().qtPlatform));
  EXPECT_EQ(options.qtDisplay, QString::fromUtf8(GetParam().qtDisplay));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartOptionsTest,
    ::testing::Values(
        OptionsCase{"Nothing", {}, "", false, false, ""},
        OptionsCase{"ProjectFile", {"my book.tavrel"}, "my book.tavrel", false, false, ""},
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
                    "Unknown option: -stylex=Fusion"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlanCase {
  const char* name;
  std::vector<const char*> arguments;  // After the program.
  StartEnvironment environment;        // DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM
  StartAction action;
  const char* platform;
};

class StartPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(StartPlanTest, Decided) {
  QStringList arguments{QStringLiteral("Quendrove")};
  for (const char* argument : GetParam().arguments) arguments << QString::fromUtf8(argument);
  const StartPlan plan = PlanStart(ParseStartOptions(arguments), GetParam().environment);
  EXPECT_EQ(plan.action, GetParam().action);
  EXPECT_EQ(plan.platform, QString::fromUtf8(GetParam().platform));
}

const StartEnvironment kNoDisplay{};
const StartEnvironment kX11{QStringLiteral(":0"), {}, {}};
const StartEnvironment kWayland{{}, QStringLiteral("wayland-0"), {}};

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
        PlanCase{"WindowOnOwnPlatform", {}, {{}, {}, QStringLiteral("offscreen")}, StartAction::Run, ""},
        PlanCase{"WindowOnPlatformOption", {"-platform", "vnc"}, kNoDisplay, StartAction::Run, ""},
        PlanCase{"WindowOnDisplayOption", {"-display", ":1"}, kNoDisplay, StartAction::Run, ""},
        PlanCase{"ConvertWithoutDisplay", {"--convert", "b.tavrel"}, kNoDisplay, StartAction::Run, "offscreen"},
        PlanCase{"ConvertOnX11", {"--convert", "b.tavrel"}, kX11, StartAction::Run, ""},
        PlanCase{"ConvertOnWayland", {"--convert", "b.tavrel"}, kWayland, StartAction::Run, ""},
        PlanCase{"ConvertOnOwnPlatform", {"--convert", "b.tavrel"}, {{}, {}, QStringLiteral("xcb")},
                 StartAction::Run, ""},
        PlanCase{"ConvertOnPlatformOption", {"--convert", "b.tavrel", "--platform", "minimal"}, kNoDisplay,
                 StartAction::Run, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
