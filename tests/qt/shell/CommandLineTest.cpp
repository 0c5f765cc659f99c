// Qt's own options on the window's command line, whose rule
// tests/window/CommandLineTest.cpp tests.

#include "qt/shell/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lorvane::qt::shell::QtOptions;
using lorvane::window::CommandLine;
using lorvane::window::InputMode;
using lorvane::window::ParseCommandLine;
using Request = CommandLine::Request;

// A row that leaves out `error` expects an empty message, so the rows that end in Start or
// ShowVersion also check that nothing was reported.
struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;
    Request request;
    const char* error = "";
};

class Parse : public testing::TestWithParam<ParseCase> {};

TEST_P(Parse, LetsQtsOptionsThrough)
{
    // In "missing_value" the list ends right after "-platform", so no value is left for it and the
    // message quotes the option as it was typed.
    const CommandLine asked = ParseCommandLine(GetParam().arguments, QtOptions());
    EXPECT_EQ(asked.request, GetParam().request);
    EXPECT_EQ(asked.error, GetParam().error);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Parse,
    testing::Values(
        ParseCase{"single_dash", {"-platform", "offscreen"}, Request::Start},
        ParseCase{"double_dash", {"--display", ":1", "--code-page", "UTF-8"}, Request::Start},
        ParseCase{"joined", {"-qwindowgeometry=100x100", "--dump"}, Request::Start},
        ParseCase{"flag", {"-reverse"}, Request::Start},
        ParseCase{"flag_given_a_value", {"-nograb=1"}, Request::UsageError, "unknown option '-nograb=1'"},
        ParseCase{"missing_value", {"--dump", "-platform"}, Request::UsageError, "option '-platform' needs a value"},
        ParseCase{"with_the_programs_own", {"-v", "-platform", "xcb"}, Request::ShowVersion}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CommandLine, DumpAndCodePageAmongQtsOptions)
{
    // "GBK" and "offscreen" must each be taken as the value of the option before it. With Qt's
    // option last, the program's own two have to be read before it and still keep their meaning.
    const CommandLine asked = ParseCommandLine(
        std::vector<std::string>{"--code-page", "GBK", "--dump", "-platform", "offscreen"}, QtOptions());
    EXPECT_EQ(asked.codePageName, "GBK");
    EXPECT_EQ(asked.inputMode, InputMode::HexDump);
}

TEST(CommandLine, UsageTellsOfQtsOptionsWithoutListingThem)
{
    // The line breaks become spaces so that the sentence is found wherever the usage text wraps
    // it.
    std::string usage = lorvane::window::UsageText("lorvane", lorvane::qt::shell::QtOptionsNote);
    std::ranges::replace(usage, '\n', ' ');
    EXPECT_NE(usage.find(" Qt's own options (-platform, -display, ...) are taken as well. "), std::string::npos)
        << usage;
    // The note writes "-platform" with a single dash, so this search does not hit the note; two
    // dashes would mean that Qt's option had got into the list.
    EXPECT_EQ(usage.find("--platform"), std::string::npos) << usage;
}

}  // namespace
