#include "core/ExitCodes.h"
#include "qt/app/DisplayPlatform.h"
#include "qt/platform/Desktop.h"
#include "qt/shell/Application.h"
#include "qt/shell/CommandLine.h"
#include "qt/window/uMain.h"

#include <clocale>

namespace qt = lorvane::qt;

int main(int argc, char** argv)
{
    // The user's locale, read before Qt starts: Qt may change the process locale.
    std::setlocale(LC_ALL, "");
    const qt::shell::StartRequest start = qt::shell::ReadCommandLine(argc, argv);
    if (!start.codePage) return start.exitCode;
    if (!qt::ChooseDisplayPlatform(argc, argv)) return lorvane::StartupFailureExitCode;
    qt::shell::Application application(argc, argv);
    const qt::platform::Desktop desktop = qt::platform::CreateDesktop();
    application.Paste().SetHandOverDelay(desktop.handOverDelay);
    return application.Run([&] {
        return std::make_unique<qt::TfmMain>(qt::MainWindowServices{*start.codePage, *desktop.clipboard,
                                                                     *desktop.windowOrder, *desktop.windowFrame},
                                              start.inputMode);
    });
}
