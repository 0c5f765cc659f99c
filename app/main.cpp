/*
 * Turns the command line into a start request, picks a display platform, then runs the main window
 * on the desktop's services.
 */
#include "shell/Application.h"
#include "shell/CommandLine.h"
#include "ui/platform/Desktop.h"
#include "ui/platform/DisplayPlatform.h"
#include "ui/uMain.h"

#include <clocale>

int main(int argc, char** argv)
{
    // The user's locale, read before Qt starts: Qt may change the process locale.
    std::setlocale(LC_ALL, "");
    const StartRequest start = ReadCommandLine(argc, argv);
    // Past this line codePage holds a value, so the dereference below is valid.
    if (!start.codePage) return start.exitCode;
    // Comes before Application because Qt loads its platform plugin while the application object
    // is constructed.
    if (!ChooseDisplayPlatform(argc, argv)) return 1;
    Application application(argc, argv);
    const Desktop desktop = CreateDesktop();
    application.Paste().SetHandOverDelay(desktop.handOverDelay);
    // The lambda borrows start and desktop by reference; both outlive Run.
    return application.Run([&] {
        return std::make_unique<TfmMain>(MainWindowServices{*start.codePage, *desktop.clipboard,
                                                             *desktop.windowOrder, *desktop.windowFrame});
    });
}
