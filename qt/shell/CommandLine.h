#pragma once

#include "core/NarrowCodePage.h"
#include "window/InputMode.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace lorvane::qt::shell {

// What the program's command line asks for, read without printing anything.
struct CommandLine {
    enum class Request { Start, ShowUsage, ShowVersion, UsageError };

    Request request = Request::Start;
    // The code page named by --code-page NAME, as given; none for the locale's ANSI code page.
    std::optional<std::string> codePageName;
    // For a usage error: the one line that says what is wrong.
    QString error;
    // HexDump with --dump.
    window::InputMode inputMode = window::InputMode::HexText;
};

// Reads `arguments` (the program's name first): its options --help,
// --version, --code-page NAME and --dump, and Qt's own (-platform,
// -display …), which the application object takes out later.
[[nodiscard]] CommandLine ParseCommandLine(const QStringList& arguments);

// The text that --help prints.
[[nodiscard]] QString UsageText();

// A start of the program as its command line asks for it: the code page that
// the window reads narrow text in and how it reads its input, or no code
// page when the program ends at once (after its usage, its version or a
// usage error) with `exitCode`.
struct StartRequest {
    std::optional<lorvane::NarrowCodePage> codePage;
    window::InputMode inputMode = window::InputMode::HexText;
    int exitCode = 0;
};

// Reads the command line and does what it asks for at once: prints the
// usage, the version or the one line of a usage error. Without --code-page
// the code page is the process locale's ANSI code page, so call it after
// setlocale and before Qt starts.
[[nodiscard]] StartRequest ReadCommandLine(int argc, const char* const* argv);

}  // namespace lorvane::qt::shell
