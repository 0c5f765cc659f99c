#pragma once

#include <string>
#include <string_view>

// The names of Windows' code pages for the filter on Windows, apart from
// Windows' own calls, so that they can be checked on any machine.
namespace lorvane::cli {

// The name the core's Windows backend opens ("windows-1251", "UTF-8") for
// a code page named as the Linux filter names it ("windows-1251",
// "ISO-8859-5", "utf-8", in any case), as "cp1251", or by its number
// ("1251", "65001"). Any other name comes back as it is.
[[nodiscard]] std::string WindowsCodePageName(std::string_view name);

// The code page the filter writes in when none is named: the output code
// page of the console it runs in, whether its output goes to the console, a
// file or a pipe, since what it writes is read in that console (by a
// program of the same pipe, or by `type`); without a console (0), as when a
// program without one starts it, the ANSI code page.
[[nodiscard]] std::string DefaultWindowsCodePageName(unsigned consoleOutputCodePage, unsigned ansiCodePage);

}  // namespace lorvane::cli
