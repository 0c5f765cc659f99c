#include "qt/shell/CommandLine.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using lorvane::qt::shell::CommandLine;
using lorvane::qt::shell::ParseCommandLine;
using lorvane::window::InputMode;
using Request = CommandLine::Request;

struct ParseCase {
    const char* name;
    std::vector<const char*> arguments;
    Request request;
    std::optional<std::string> codePageName;
    const char* error;
    InputMode inputMode = InputMode::HexText;
};

class Parse : public testing::TestWithParam<ParseCase> {};

TEST_P(Parse, ReadsWhatTheCommandLineAsksFor)
{
    QStringList arguments{QStringLiteral("lorvane")};
    for (const char* argument : GetParam().arguments) arguments << QString::fromUtf8(argument);
    const CommandLine asked = ParseCommandLine(arguments);
    EXPECT_EQ(asked.request, GetParam().request);
    EXPECT_EQ(asked.codePageName, GetParam().codePageName);
    EXPECT_EQ(asked.error.toStdString(), GetParam().error);
    EXPECT_EQ(asked.inputMode, GetParam().inputMode);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Parse,
    testing::Values(
        ParseCase{"nothing", {}, Request::Start, std::nullopt, ""},
        ParseCase{"code_page", {"--code-page", "windows-1251"}, Request::Start, "windows-1251", ""},
        ParseCase{"code_page_joined", {"--code-page=GBK"}, Request::Start, "GBK", ""},
        // Not opened here: an unknown name is the reader's to refuse.
        ParseCase{"code_page_unknown", {"--code-page", "klingon-1"}, Request::Start, "klingon-1", ""},
        ParseCase{"help_short", {"-h"}, Request::ShowUsage, std::nullopt, ""},
        ParseCase{"help", {"--help"}, Request::ShowUsage, std::nullopt, ""},
        ParseCase{"version_short", {"-v"}, Request::ShowVersion, std::nullopt, ""},
        ParseCase{"version", {"--version"}, Request::ShowVersion, std::nullopt, ""},
        ParseCase{"help_before_version", {"--version", "--help"}, Request::ShowUsage, std::nullopt, ""},
        ParseCase{"qt_option_single_dash", {"-platform", "offscreen"}, Request::Start, std::nullopt, ""},
        ParseCase{"qt_option_double_dash", {"--display", ":1", "--code-page", "UTF-8"}, Request::Start, "UTF-8", ""},
        ParseCase{"qt_flag", {"-reverse"}, Request::Start, std::nullopt, ""},
        ParseCase{"dump", {"--dump"}, Request::Start, std::nullopt, "", InputMode::HexDump},
        ParseCase{"dump_and_code_page", {"--code-page", "GBK", "--dump", "-platform", "offscreen"}, Request::Start,
                  "GBK", "", InputMode::HexDump},
        // Usage errors, in the filter's wording, naming what was typed.
        ParseCase{"dump_takes_no_value", {"--dump=yes"}, Request::UsageError, std::nullopt,
                  "unknown option '--dump=yes'"},
        ParseCase{"unknown_option", {"--bogus"}, Request::UsageError, std::nullopt, "unknown option '--bogus'"},
        ParseCase{"unknown_single_dash_option", {"-bogus=1"}, Request::UsageError, std::nullopt,
                  "unknown option '-bogus=1'"},
        ParseCase{"unknown_after_a_value", {"--code-page", "--bogus", "-x"}, Request::UsageError, std::nullopt,
                  "unknown option '-x'"},
        ParseCase{"missing_value", {"--code-page"}, Request::UsageError, std::nullopt,
                  "option '--code-page' needs a value"},
        ParseCase{"missing_qt_value", {"--dump", "-platform"}, Request::UsageError, std::nullopt,
                  "option '-platform' needs a value"},
        ParseCase{"stray_argument", {"stray"}, Request::UsageError, std::nullopt, "unexpected argument 'stray'"},
        ParseCase{"option_after_end_of_options", {"--", "--bogus"}, Request::UsageError, std::nullopt,
                  "unexpected argument '--bogus'"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CommandLine, UsageNamesTheProgramAndItsOptionsButNotQts)
{
    const std::string usage = lorvane::qt::shell::UsageText().toStdString();
    EXPECT_EQ(usage.rfind("Usage: lorvane [options]\n", 0), 0u) << usage;
    EXPECT_NE(usage.find("--code-page <NAME>"), std::string::npos) << usage;
    EXPECT_NE(usage.find("--dump "), std::string::npos) << usage;
    EXPECT_EQ(usage.find("--platform"), std::string::npos) << usage;
}

TEST(CommandLine, UsageFitsATerminalOf80Columns)
{
    for (const QString& line : lorvane::qt::shell::UsageText().split(u'\n'))
        EXPECT_LE(line.size(), 80) << "wider than a terminal: " << line.toStdString();
}

}  // namespace
