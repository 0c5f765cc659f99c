#pragma once

#include "core/NarrowCodePage.h"

#include <optional>

namespace lorvane::qt::shell {

// A start of the program as its command line asks for it: the code page that
// the window reads narrow text in, or none when the program ends at once
// (after its usage, its version or a usage error) with `exitCode`.
struct StartRequest {
    std::optional<lorvane::NarrowCodePage> codePage;
    int exitCode = 0;
};

// Reads the program's options (--help, --version, --code-page NAME) and
// accepts Qt's own (-platform, -display …), which the application object
// takes out later. Without --code-page the code page is the process locale's
// ANSI code page, so call it after setlocale and before Qt starts. Prints the
// usage, the version or the one line of a usage error.
[[nodiscard]] StartRequest ReadCommandLine(int argc, const char* const* argv);

}  // namespace lorvane::qt::shell
