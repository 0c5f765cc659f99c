#include "shell/Application.h"
#include "core/NarrowCodePage.h"
#include "ui/platform/Desktop.h"
#include "ui/platform/DisplayPlatform.h"
#include "ui/uMain.h"

int main(int argc, char** argv)
{
    // Read before Qt starts: Qt may change the process locale.
    const lorvane::NarrowCodePage codePage = lorvane::NarrowCodePage::FromLocale();
    if (!ChooseDisplayPlatform(argc, argv)) return 1;
    Application application(argc, argv);
    const Desktop desktop = CreateDesktop();
    return application.Run([&] {
        return std::make_unique<TfmMain>(MainWindowServices{codePage, *desktop.clipboard, *desktop.windowOrder});
    });
}
