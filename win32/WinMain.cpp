// The program's entry on Windows: the application, the command line, its
// main window built on the code page the command line names (by default the
// narrow code page of the thread's locale), and the message loop.

#include "win32/Application.h"
#include "win32/CommandLine.h"
#include "win32/WideText.h"
#include "win32/uMain.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    using namespace lorvane::win32;
    Application application;
    const lorvane::window::StartRequest start = lorvane::window::ReadCommandLine(Arguments(),
                                                                                 Utf8FromWide(application.Title()));
    if (!start.codePage) {
        ShowEndingText(start, application);
        return start.exitCode;
    }
    return application.Run(showCommand, [&] { return std::make_unique<TfmMain>(*start.codePage, start.inputMode); });
}
