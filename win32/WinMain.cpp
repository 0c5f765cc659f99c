// The program's entry on Windows: the application, its main window built
// on the narrow code page of the thread's locale, and the message loop.

#include "core/NarrowCodePage.h"
#include "win32/Application.h"
#include "win32/uMain.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    using namespace lorvane::win32;
    const lorvane::NarrowCodePage codePage = lorvane::NarrowCodePage::AnsiOfLocale();
    Application application;
    return application.Run(showCommand, [&] { return std::make_unique<TfmMain>(codePage); });
}
