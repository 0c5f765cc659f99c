#pragma once

#include "core/NarrowCodePage.h"
#include "window/InputMode.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The window's command line, the same in every front end: the options
// --help, --version, --code-page NAME and --dump, what each asks for, the
// text that --help shows and the lines of the usage errors. A front end
// whose toolkit reads options of its own (Qt's -platform, -display …) names
// them, and they are let through.
namespace lorvane::window {

// An option that the toolkit reads itself: its name without dashes, and
// whether a value follows it.
struct ToolkitOption {
    std::string_view name;
    bool takesValue = false;
};

// What a front end's toolkit adds to the command line: the options it reads
// itself, and a sentence for --help that says they are taken.
struct ToolkitOptions {
    std::span<const ToolkitOption> options;
    std::string_view note;
};

// What the command line asks for, read without opening or showing anything.
struct CommandLine {
    enum class Request { Start, ShowUsage, ShowVersion, UsageError };

    Request request = Request::Start;
    // The code page named by --code-page NAME, as given; none for the
    // locale's ANSI code page.
    std::optional<std::string> codePageName;
    // For a usage error: the one line that says what is wrong, in the
    // wording of core/UsageErrors.h.
    std::string error;
    // HexDump with --dump.
    InputMode inputMode = InputMode::HexText;
};

// Reads `arguments`, in UTF-8, the program's name not among them. An option
// is named after one dash or two (-h, --help, -code-page), its value joined
// with "=" or in the next argument, whatever that holds; "--" ends the
// options. The first option refused is the error, else the first argument
// that is no option; --help comes before --version, and a later value of
// --code-page before an earlier one.
[[nodiscard]] CommandLine ParseCommandLine(std::span<const std::string> arguments,
                                           std::span<const ToolkitOption> toolkitOptions = {});

// The text that --help shows, in UTF-8, each line ended by "\n" and none
// wider than 79 columns: the usage line naming `program`, what the program
// does and the toolkit's note, then the options.
[[nodiscard]] std::string UsageText(std::string_view program, std::string_view toolkitNote = {});

// The same text as paragraphs for a box that wraps its lines itself: the
// usage line, what the program does, then each option with its description
// after a colon, a blank line between them, none ended by "\n".
[[nodiscard]] std::string UsageParagraphs(std::string_view program, std::string_view toolkitNote = {});

// The line that --version shows.
[[nodiscard]] std::string VersionText(std::string_view program);

// A usage error's line as the program writes it to standard error.
[[nodiscard]] std::string UsageErrorLine(std::string_view program, std::string_view error);

// A start of the program as its command line asks for it: the code page
// that the window reads narrow text in and how it reads its input; or no
// code page when the program ends at once with `exitCode`, after it has
// shown `shown`.
struct StartRequest {
    std::optional<NarrowCodePage> codePage;
    InputMode inputMode = InputMode::HexText;
    CommandLine::Request request = CommandLine::Request::Start;
    int exitCode = 0;
    // The usage (UsageText) or the version, each ended by "\n"; for a usage
    // error (exit code UsageExitCode) its one line, CommandLine::error or
    // that of an unknown code page, which UsageErrorLine writes.
    std::string shown;
};

// Reads the command line (`arguments` as ParseCommandLine takes them) and
// opens the code page it names. Without --code-page the code page is the
// process locale's ANSI code page (NarrowCodePage::AnsiOfLocale); a name the
// platform does not know is a usage error.
[[nodiscard]] StartRequest ReadCommandLine(std::span<const std::string> arguments, std::string_view program,
                                           const ToolkitOptions& toolkit = {});

}  // namespace lorvane::window
