/*
 * Turns a program's arguments into a decision: start with a code page and input mode, or end with
 * a text and an exit code. ReadCommandLine drives it: ParseCommandLine reduces the arguments to
 * one request, and only a request to start goes on to open a code page. Parsing and both forms of
 * the help work from the same Options table, so an option's spelling and its place in the help
 * stay in step. Nothing here prints or exits; the caller gets the text and the code. No state
 * outlives a call.
 */
#include "window/CommandLine.h"

#include "core/ExitCodes.h"
#include "core/UsageErrors.h"
#include "res/Version.h"

#include <algorithm>

namespace lorvane::window {
namespace {

// Toolkit is the one kind without an entry in Options: FindOption gives it to an option that the
// caller's list names, so such options parse but are not listed in the help.
enum class OptionKind { Help, Version, CodePage, Dump, Toolkit };

struct Option {
    OptionKind kind;
    std::string_view shortName;
    std::string_view name;
    // The value's name in the usage; empty for an option that takes none.
    std::string_view valueName;
};

// The order here is the order of the help. A new entry also needs a case in Description and one in
// ParseCommandLine's switch.
constexpr Option Options[] = {
    {OptionKind::Help, "h", "help", ""},
    {OptionKind::Version, "v", "version", ""},
    {OptionKind::CodePage, "", "code-page", "NAME"},
    {OptionKind::Dump, "", "dump", ""},
};

// Returns a string, not a view, because the text for --dump is put together with the current value
// of MaxDumpChars.
std::string Description(OptionKind kind)
{
    switch (kind) {
    case OptionKind::Help: return "Show this text.";
    case OptionKind::Version: return "Show the version.";
    case OptionKind::CodePage:
        return "The code page that \"Raw\" reads the bytes in (windows-1251, GBK, UTF-8, ...); by default the "
               "locale's ANSI code page.";
    case OptionKind::Dump:
        return "Read the clipboard's text as a hex dump of many lines, as xxd, hexdump -C, od, tcpdump -x/-X and "
               "tshark -x print it or a hex view copies it, or as the C arrays, escaped strings and colon- or "
               "tab-separated pairs that analysers copy: offsets, packet headers, ASCII columns and tshark's panes "
               "other than the frame's are not read, and \"*\" lines stand for the line above repeated. Takes "
               "texts shorter than " +
               std::to_string(MaxDumpChars) +
               " characters. Both tabs show every byte, so that a whole frame reads as the text it carries: a zero "
               "byte, a control character, a byte that is no character of the code page and each byte of a bad "
               "UTF-8 form show as '.'; each packet starts a new line.";
    case OptionKind::Toolkit: break;
    }
    return {};
}

constexpr std::string_view ProgramDescription =
    "Decodes the hex dump on the clipboard and shows its bytes as text in a narrow code page (tab \"Raw\") and "
    "read as UTF-8 (tab \"UTF8 Decode\").";

constexpr std::size_t LineWidth = 79;

// `text`'s words in lines of at most `width` characters, each line after
// the first indented by `indent` spaces and every line ended by "\n". A
// word longer than a line stands on a line of its own.
std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent = 0)
{
    // `lineLength` counts the characters after the indent only, so `width` is the room to the
    // right of it. Runs of spaces shrink to one, as each search for a word skips them all.
    std::string wrapped;
    std::size_t lineLength = 0;
    std::size_t start = text.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        // The 1 is the space before the word: at width 10, a line of 6 and a word of 4 make 11, so
        // the word moves down. An empty line never breaks, which keeps an overlong word from
        // leaving a blank line before it.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            wrapped += '\n' + std::string(indent, ' ');
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
        start = text.find_first_not_of(' ', end);
    }
    return wrapped + '\n';
}

std::string OptionNames(const Option& option)
{
    std::string names;
    if (!option.shortName.empty()) names.append("-").append(option.shortName).append(", ");
    names.append("--").append(option.name);
    if (!option.valueName.empty()) names.append(" <").append(option.valueName).append(">");
    return names;
}

// The option that `argument` names: without its one or two dashes and a
// value after "=".
std::string_view OptionName(std::string_view argument)
{
    // Needs an argument that starts with a dash, which IsOption has checked. "--code-page=GBK"
    // gives "code-page".
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument.substr(0, argument.find('='));
}

std::optional<Option> FindOption(std::string_view name, std::span<const ToolkitOption> toolkitOptions)
{
    // The check for an empty short name matters for an argument such as "--=x", whose name is
    // empty and would otherwise match --code-page. The program's own options come first, so a
    // toolkit option of the same name is not reached.
    for (const Option& option : Options)
        if (name == option.name || (!option.shortName.empty() && name == option.shortName)) return option;
    // "value" only marks that a value follows; it is not shown. The name still views the caller's
    // text.
    for (const ToolkitOption& option : toolkitOptions)
        if (name == option.name) return Option{OptionKind::Toolkit, "", option.name, option.takesValue ? "value" : ""};
    return std::nullopt;
}

CommandLine Asking(CommandLine::Request request, std::string error = {})
{
    CommandLine asked;
    asked.request = request;
    asked.error = std::move(error);
    return asked;
}

CommandLine Refused(std::string error) { return Asking(CommandLine::Request::UsageError, std::move(error)); }

StartRequest Starting(NarrowCodePage codePage, InputMode inputMode)
{
    StartRequest start;
    start.codePage = std::move(codePage);
    start.inputMode = inputMode;
    return start;
}

// Leaves `codePage` empty, which tells the caller not to open the window.
StartRequest Ending(CommandLine::Request request, std::string shown)
{
    StartRequest end;
    end.request = request;
    end.exitCode = request == CommandLine::Request::UsageError ? UsageExitCode : 0;
    end.shown = std::move(shown);
    return end;
}

// A lone "-" counts as a plain argument, and so ends up refused as a stray one.
bool IsOption(std::string_view argument) { return argument.starts_with('-') && argument != "-"; }

std::string UsageLine(std::string_view program) { return std::string("Usage: ").append(program).append(" [options]"); }

std::string ProgramText(std::string_view toolkitNote)
{
    std::string description(ProgramDescription);
    if (!toolkitNote.empty()) description.append(" ").append(toolkitNote);
    return description;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments, std::span<const ToolkitOption> toolkitOptions)
{
    CommandLine asked;
    bool help = false;
    bool version = false;
    // Kept until the loop ends instead of refused at once, so that a bad option further on is
    // reported first.
    std::optional<std::string_view> stray;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // What follows is not parsed: "-- --help" reports "--help" as an unexpected argument. A
        // "--" at the very end changes nothing.
        if (argument == "--") {
            if (!stray && i + 1 < arguments.size()) stray = arguments[i + 1];
            break;
        }
        if (!IsOption(argument)) {
            if (!stray) stray = argument;
            continue;
        }
        const std::optional<Option> option = FindOption(OptionName(argument), toolkitOptions);
        const std::size_t equals = argument.find('=');
        const bool takesValue = option && !option->valueName.empty();
        // A value joined to an option that takes none, as in "--help=yes", is refused as an
        // unknown option, quoted whole.
        if (!option || (equals != std::string::npos && !takesValue)) return Refused(UnknownOptionText(argument));
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (takesValue) {
            // Steps past the value so that the loop does not read it as an argument. It may start
            // with a dash: "--code-page --help" names a code page "--help".
            if (++i == arguments.size()) return Refused(MissingValueText(argument));
            value = arguments[i];
        }
        switch (option->kind) {
        case OptionKind::Help: help = true; break;
        case OptionKind::Version: version = true; break;
        case OptionKind::CodePage: asked.codePageName = std::move(value); break;
        case OptionKind::Dump: asked.inputMode = InputMode::HexDump; break;
        // Nothing to record: the option and its value have been stepped over, which is all that
        // letting them through takes.
        case OptionKind::Toolkit: break;
        }
    }
    // Comes before the help, so "--help extra" is an error.
    if (stray) return Refused(UnexpectedArgumentText(*stray));
    if (help) return Asking(CommandLine::Request::ShowUsage);
    if (version) return Asking(CommandLine::Request::ShowVersion);
    return asked;
}

std::string UsageText(std::string_view program, std::string_view toolkitNote)
{
    std::string text = UsageLine(program) + "\n" + Wrapped(ProgramText(toolkitNote), LineWidth) + "\nOptions:\n";
    std::size_t namesWidth = 0;
    for (const Option& option : Options) namesWidth = std::max(namesWidth, OptionNames(option).size());
    // Two spaces before the names and at least two after. The longest, "--code-page <NAME>", has
    // 18 characters, so descriptions start after 22 columns and wrap at 57. The sum must stay
    // below LineWidth, as the subtraction below is unsigned.
    const std::size_t column = 2 + namesWidth + 2;
    for (const Option& option : Options) {
        const std::string names = OptionNames(option);
        // Cannot go below two, since `namesWidth` is the largest size; "--dump" gets 14 spaces.
        text.append("  ").append(names).append(column - 2 - names.size(), ' ');
        text += Wrapped(Description(option.kind), LineWidth - column, column);
    }
    return text;
}

std::string UsageParagraphs(std::string_view program, std::string_view toolkitNote)
{
    std::string text = UsageLine(program) + "\n" + ProgramText(toolkitNote);
    for (const Option& option : Options) text += "\n\n" + OptionNames(option) + ": " + Description(option.kind);
    return text;
}

// LORVANE_PRODUCT_VERSION has to be a string literal, as it is joined to its neighbours at compile
// time.
std::string VersionText(std::string_view program) { return std::string(program) + " " LORVANE_PRODUCT_VERSION "\n"; }

std::string UsageErrorLine(std::string_view program, std::string_view error)
{
    return std::string(program) + ": " + std::string(error) + "\n";
}

StartRequest ReadCommandLine(std::span<const std::string> arguments, std::string_view program,
                             const ToolkitOptions& toolkit)
{
    const CommandLine asked = ParseCommandLine(arguments, toolkit.options);
    switch (asked.request) {
    case CommandLine::Request::UsageError: return Ending(asked.request, asked.error);
    case CommandLine::Request::ShowUsage: return Ending(asked.request, UsageText(program, toolkit.note));
    case CommandLine::Request::ShowVersion: return Ending(asked.request, VersionText(program));
    case CommandLine::Request::Start: break;
    }
    if (!asked.codePageName) return Starting(NarrowCodePage::AnsiOfLocale(), asked.inputMode);
    // A name that does not open becomes a usage error below, with the same exit code as one found
    // in parsing. As this comes after the switch, --help works even beside an unknown code page.
    if (auto chosen = NarrowCodePage::Open(*asked.codePageName)) return Starting(std::move(*chosen), asked.inputMode);
    return Ending(CommandLine::Request::UsageError, UnknownCodePageText(*asked.codePageName));
}

}  // namespace lorvane::window
