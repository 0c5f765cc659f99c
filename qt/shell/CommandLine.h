#pragma once

#include "window/CommandLine.h"

#include <span>
#include <string_view>

namespace lorvane::qt::shell {

// The options that QGuiApplication, QApplication and the X11 platform take
// out of the command line themselves (-platform, -display …), which the
// program's command line lets through.
[[nodiscard]] std::span<const window::ToolkitOption> QtOptions();

// What --help says of them.
inline constexpr std::string_view QtOptionsNote = "Qt's own options (-platform, -display, ...) are taken as well.";

// Reads the command line (window::ReadCommandLine, Qt's options let
// through) and does what it asks for at once: prints the usage or the
// version on standard output, or the one line of a usage error on standard
// error, in the locale's code page. Without --code-page the code page is the
// process locale's ANSI code page, so call it after setlocale and before Qt
// starts.
[[nodiscard]] window::StartRequest ReadCommandLine(int argc, const char* const* argv);

}  // namespace lorvane::qt::shell
