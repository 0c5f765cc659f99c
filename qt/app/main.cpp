#include "core/ExitCodes.h"
#include "qt/app/DisplayPlatform.h"
#include "qt/platform/Desktop.h"
#include "qt/shell/Application.h"
#include "qt/shell/CommandLine.h"
#include "qt/window/uMain.h"

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <thread>

namespace qt = lorvane::qt;

int main(int argc, char** argv)
{
    // The user's locale, read before Qt starts: Qt may change the process locale.
    std::setlocale(LC_ALL, "");
    const lorvane::window::StartRequest start = qt::shell::ReadCommandLine(argc, argv);
    if (!start.codePage) return start.exitCode;
    if (!qt::ChooseDisplayPlatform(argc, argv)) return lorvane::StartupFailureExitCode;
    // fontconfig reads its configuration and its list of the installed
    // fonts, a third of the start-up's work, while the application object
    // connects to the display; nothing looks up a font before the window.
    std::jthread fontConfiguration(FcInit);
    qt::shell::Application application(argc, argv);
    const qt::platform::Desktop desktop = qt::platform::CreateDesktop();
    application.Paste().SetHandOverDelay(desktop.handOverDelay);
    fontConfiguration.join();
    return application.Run([&] {
        return std::make_unique<qt::TfmMain>(qt::MainWindowServices{*start.codePage, *desktop.clipboard,
                                                                     *desktop.windowOrder, *desktop.windowFrame},
                                              start.inputMode);
    });
}
