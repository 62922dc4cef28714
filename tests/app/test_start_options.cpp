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
                    "Only one project file can be opened: b.tavrel"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
