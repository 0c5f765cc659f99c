/*
 * Tests the reading of the command line in two stages, and the texts that go with it.
 * ParseCommandLine turns arguments into a request, a code page name, an input mode and an error
 * message; a table of cases covers it. ReadCommandLine goes on from there: it also resolves the
 * code page, or yields the exit code and the text to show when the program is to end. The usage,
 * version and error texts are checked for exact wording or for layout.
 */
#include "window/CommandLine.h"

#include "core/ExitCodes.h"
#include "res/Version.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lorvane::window::CommandLine;
using lorvane::window::InputMode;
using lorvane::window::ParseCommandLine;
using lorvane::window::ToolkitOption;
using Request = CommandLine::Request;

// A toolkit's options, as a front end names them.
constexpr ToolkitOption Toolkit[] = {{"display", true}, {"reverse", false}};

// One row of the table below. The expected values are compared whole, so a row for a usage error
// states the complete message.
struct ParseCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::vector<std::string> arguments;
    Request request;
    // The name as typed, or nullopt where none is expected. A usage error expects nullopt even
    // after a complete option: "--code-page --bogus -x" takes "--bogus" as the name, then fails on
    // "-x" and reports no name.
    std::optional<std::string> codePageName;
    const char* error;
    // Last and with a default, so that rows expecting hex text can leave it out.
    InputMode inputMode = InputMode::HexText;
};

class Parse : public testing::TestWithParam<ParseCase> {};

// The rows also fix which finding wins: an unknown option is reported ahead of help and of an
// earlier stray argument, and help is chosen over a version request before it.
TEST_P(Parse, ReadsWhatTheCommandLineAsksFor)
{
    // Every row is parsed with the toolkit's options known. "display" takes a value, so "-display
    // :1" uses up both arguments; "reverse" takes none, so "-reverse=1" is an error.
    const CommandLine asked = ParseCommandLine(GetParam().arguments, Toolkit);
    EXPECT_EQ(asked.request, GetParam().request);
    EXPECT_EQ(asked.codePageName, GetParam().codePageName);
    EXPECT_EQ(asked.error, GetParam().error);
    EXPECT_EQ(asked.inputMode, GetParam().inputMode);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Parse,
    testing::Values(
        ParseCase{"nothing", {}, Request::Start, std::nullopt, ""},
        ParseCase{"code_page", {"--code-page", "windows-1251"}, Request::Start, "windows-1251", ""},
        ParseCase{"code_page_joined", {"--code-page=GBK"}, Request::Start, "GBK", ""},
        ParseCase{"code_page_single_dash", {"-code-page", "1251"}, Request::Start, "1251", ""},
        ParseCase{"code_page_last_wins", {"--code-page=GBK", "--code-page", "UTF-8"}, Request::Start, "UTF-8", ""},
        ParseCase{"code_page_value_is_the_next_argument", {"--code-page", "--dump"}, Request::Start, "--dump", ""},
        // Not opened here: an unknown name is the reader's to refuse.
        ParseCase{"code_page_unknown", {"--code-page", "klingon-1"}, Request::Start, "klingon-1", ""},
        ParseCase{"help_short", {"-h"}, Request::ShowUsage, std::nullopt, ""},
        ParseCase{"help", {"--help"}, Request::ShowUsage, std::nullopt, ""},
        ParseCase{"help_single_dash", {"-help"}, Request::ShowUsage, std::nullopt, ""},
        ParseCase{"version_short", {"-v"}, Request::ShowVersion, std::nullopt, ""},
        ParseCase{"version", {"--version"}, Request::ShowVersion, std::nullopt, ""},
        ParseCase{"help_before_version", {"--version", "--help"}, Request::ShowUsage, std::nullopt, ""},
        ParseCase{"dump", {"--dump"}, Request::Start, std::nullopt, "", InputMode::HexDump},
        ParseCase{"dump_and_code_page", {"--code-page", "GBK", "--dump"}, Request::Start, "GBK", "",
                  InputMode::HexDump},
        ParseCase{"toolkit_options_let_through", {"-display", ":1", "--reverse", "--dump", "--display=:2"},
                  Request::Start, std::nullopt, "", InputMode::HexDump},
        // Usage errors, in the filter's wording, naming what was typed.
        ParseCase{"dump_takes_no_value", {"--dump=yes"}, Request::UsageError, std::nullopt,
                  "unknown option '--dump=yes'"},
        ParseCase{"toolkit_flag_takes_no_value", {"-reverse=1"}, Request::UsageError, std::nullopt,
                  "unknown option '-reverse=1'"},
        ParseCase{"unknown_option", {"--bogus"}, Request::UsageError, std::nullopt, "unknown option '--bogus'"},
        ParseCase{"unknown_single_dash_option", {"-bogus=1"}, Request::UsageError, std::nullopt,
                  "unknown option '-bogus=1'"},
        ParseCase{"three_dashes", {"---help"}, Request::UsageError, std::nullopt, "unknown option '---help'"},
        ParseCase{"unknown_after_a_value", {"--code-page", "--bogus", "-x"}, Request::UsageError, std::nullopt,
                  "unknown option '-x'"},
        ParseCase{"unknown_option_before_help", {"--bogus", "--help"}, Request::UsageError, std::nullopt,
                  "unknown option '--bogus'"},
        ParseCase{"unknown_option_before_a_stray_argument", {"stray", "--bogus"}, Request::UsageError,
                  std::nullopt, "unknown option '--bogus'"},
        ParseCase{"missing_value", {"--code-page"}, Request::UsageError, std::nullopt,
                  "option '--code-page' needs a value"},
        ParseCase{"missing_toolkit_value", {"--dump", "-display"}, Request::UsageError, std::nullopt,
                  "option '-display' needs a value"},
        ParseCase{"stray_argument", {"stray", "more"}, Request::UsageError, std::nullopt,
                  "unexpected argument 'stray'"},
        ParseCase{"lone_dash", {"-"}, Request::UsageError, std::nullopt, "unexpected argument '-'"},
        ParseCase{"option_after_end_of_options", {"--", "--bogus"}, Request::UsageError, std::nullopt,
                  "unexpected argument '--bogus'"},
        ParseCase{"end_of_options_alone", {"--dump", "--"}, Request::Start, std::nullopt, "", InputMode::HexDump}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CommandLine, ToolkitOptionsAreUnknownWithoutTheToolkit)
{
    // The table accepts this same pair when the toolkit's options are passed. Without them the
    // unknown option is reported, not the ":1" left over after it.
    EXPECT_EQ(ParseCommandLine(std::vector<std::string>{"-display", ":1"}).error, "unknown option '-display'");
}

// The text's words, one space between them, lines and columns left out.
std::string Words(const std::string& text)
{
    // Extraction skips any run of spaces and line breaks, and a space follows each word, the last
    // included: "a\n  b" becomes "a b ". A phrase searched for with a space at both ends therefore
    // matches whole words only.
    std::istringstream stream(text);
    std::string words;
    for (std::string word; stream >> word;) words += word + " ";
    return words;
}

TEST(CommandLine, UsageNamesTheProgramItsOptionsAndTheToolkitsNote)
{
    const std::string usage = lorvane::window::UsageText("Lorvane", "The toolkit's options are taken.");
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins.
    EXPECT_EQ(usage.rfind("Usage: Lorvane [options]\nDecodes the hex dump on the clipboard", 0), 0u) << usage;
    // The line break put before each option makes it match only at the start of a line, with its
    // indent.
    for (const char* option : {"  -h, --help ", "  -v, --version ", "  --code-page <NAME> ", "  --dump "})
        EXPECT_NE(usage.find(std::string("\n") + option), std::string::npos) << option << "\n" << usage;
    // Sentences may be wrapped anywhere, so they are looked for in the joined words. The first
    // search also fixes the note's place, directly before the "Options:" heading.
    const std::string words = Words(usage);
    EXPECT_NE(words.find(" The toolkit's options are taken. Options: "), std::string::npos) << usage;
    EXPECT_NE(words.find(" Takes texts shorter than 65536 characters. "), std::string::npos) << usage;
    EXPECT_EQ(usage.back(), '\n');
}

// Each option's description starts in one column, after the longest
// option's names and two spaces, on its first line and on the lines after.
TEST(CommandLine, UsageFitsATerminalOf80ColumnsWithTheDescriptionsInOneColumn)
{
    // Two spaces of indent, 18 characters of names and two spaces of gap: column 22, counted from
    // 0.
    constexpr std::size_t DescriptionColumn = std::string_view("  --code-page <NAME>  ").size();
    std::istringstream lines(lorvane::window::UsageText("lorvane"));
    bool inOptions = false;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LT(line.size(), 80u) << "wider than a terminal: " << line;
        if (inOptions) {
            // On an option's line the search for two spaces starts at 2, past the indent, and
            // finds the gap after the names: for "  -h, --help" that is position 12, from where
            // the first other character must be at 22. A continuation line is searched from its
            // start. A blank line gives npos and fails.
            EXPECT_EQ(line.find_first_not_of(' ', line.starts_with("  -") ? line.find("  ", 2) : 0), DescriptionColumn)
                << line;
        }
        // Set after the check, so the heading itself is not measured but every line after it is.
        inOptions = inOptions || line == "Options:";
    }
    // Without a heading no column would have been checked, and the loop alone would pass.
    EXPECT_TRUE(inOptions);
}

// For a box, which wraps lines itself: each paragraph on a line of its own.
TEST(CommandLine, UsageParagraphsHoldEachOptionOnALine)
{
    std::istringstream text(lorvane::window::UsageParagraphs("Lorvane", "A note."));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Stops the test here on a mismatch, as the lines below are read by index. The ten are the
    // usage line, the description and four options, each option with a blank line before it.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Usage: Lorvane [options]");
    EXPECT_TRUE(
        lines[1].starts_with("Decodes the hex dump on the clipboard and shows its bytes as text in a narrow code"));
    // The note continues the description's paragraph after one space and gets no line of its own.
    EXPECT_TRUE(lines[1].ends_with("\"UTF8 Decode\"). A note.")) << lines[1];
    EXPECT_EQ(lines[3], "-h, --help: Show this text.");
    EXPECT_EQ(lines[5], "-v, --version: Show the version.");
    EXPECT_TRUE(lines[7].starts_with("--code-page <NAME>: The code page that \"Raw\" reads")) << lines[7];
    EXPECT_TRUE(lines[9].starts_with("--dump: Read the clipboard's text")) << lines[9];
    EXPECT_TRUE(lines[9].ends_with(" each packet starts a new line.")) << lines[9];
    for (const std::size_t blank : {2u, 4u, 6u, 8u}) EXPECT_EQ(lines[blank], "");
}

TEST(CommandLine, VersionAndUsageErrorLinesNameTheProgram)
{
    // The version macro must expand to a string literal, since it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(lorvane::window::VersionText("lorvane"), "lorvane " LORVANE_PRODUCT_VERSION "\n");
    EXPECT_EQ(lorvane::window::UsageErrorLine("Lorvane", "unknown option '-x'"), "Lorvane: unknown option '-x'\n");
}

// What the program does: starts on the code page named, or on the locale's
// ANSI code page; shows the usage, the version or a usage error and ends.
TEST(CommandLine, StartsOnTheCodePageNamedOrEndsWithWhatItShows)
{
    using lorvane::window::ReadCommandLine;
    const auto start = ReadCommandLine(std::vector<std::string>{"--dump", "--code-page", "windows-1251"}, "lorvane");
    // Must stop the test on failure, because the code page is dereferenced next.
    ASSERT_TRUE(start.codePage);
    EXPECT_EQ(start.codePage->Name(), "windows-1251");
    EXPECT_EQ(start.inputMode, InputMode::HexDump);

    const auto byLocale = ReadCommandLine({}, "lorvane");
    ASSERT_TRUE(byLocale.codePage);
    // The expected name comes from the running locale, so the test holds under whichever locale it
    // is run.
    EXPECT_EQ(byLocale.codePage->Name(), lorvane::NarrowCodePage::AnsiOfLocale().Name());
    EXPECT_EQ(byLocale.inputMode, InputMode::HexText);

    const struct {
        std::vector<std::string> arguments;
        Request request;
        int exitCode;
        // For a usage error this is the bare message, without the program's name or a line break,
        // unlike what UsageErrorLine returns. The version and usage texts are expected complete.
        std::string shown;
    } ended[] = {
        {{"--code-page", "klingon-1"}, Request::UsageError, lorvane::UsageExitCode, "unknown code page 'klingon-1'"},
        {{"--code-page="}, Request::UsageError, lorvane::UsageExitCode, "unknown code page ''"},
        {{"--bogus", "--code-page", "klingon-1"},
         Request::UsageError,
         lorvane::UsageExitCode,
         "unknown option '--bogus'"},
        {{"--version", "--code-page", "klingon-1"}, Request::ShowVersion, 0, "prog " LORVANE_PRODUCT_VERSION "\n"},
        {{"-h"}, Request::ShowUsage, 0, lorvane::window::UsageText("prog", "note")},
    };
    // An empty name, as in "--code-page=", is refused as unknown and not as a missing value. A
    // version request ends the program with 0 even beside a code page name that would be refused.
    for (const auto& c : ended) {
        const auto start = ReadCommandLine(c.arguments, "prog", {Toolkit, "note"});
        // No code page is set when the program is to end. The first argument labels the failing
        // row, so each row needs at least one.
        EXPECT_FALSE(start.codePage) << c.arguments[0];
        EXPECT_EQ(start.request, c.request) << c.arguments[0];
        EXPECT_EQ(start.exitCode, c.exitCode) << c.arguments[0];
        EXPECT_EQ(start.shown, c.shown) << c.arguments[0];
    }
}

}  // namespace
