#pragma once

#include "window/CommandLine.h"

#include <string>
#include <vector>

namespace lorvane::win32 {

class Application;

// The program's arguments after its name, in UTF-8, as the C runtime split
// its command line.
[[nodiscard]] std::vector<std::string> Arguments();

// Shows what a start that ends at once shows (window::StartRequest::shown):
// the usage or the version on standard output, a usage error's line on
// standard error. Where that goes to a file, a pipe or a device, it is
// written there, in the console's output code page or, without a console,
// the ANSI one; else to the console of the program that started this one;
// else, started with neither (from the desktop), in a message box captioned
// with the title, with the stop icon for a usage error.
void ShowEndingText(const window::StartRequest& ended, Application& application);

}  // namespace lorvane::win32
