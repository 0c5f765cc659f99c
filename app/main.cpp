#include "shell/Application.h"
#include "core/NarrowCodePage.h"
#include "ui/platform/Desktop.h"
#include "ui/uMain.h"

#include <clocale>

int main(int argc, char** argv)
{
    // The user's locale, read before Qt starts: Qt may change the process locale.
    std::setlocale(LC_ALL, "");
    const lorvane::NarrowCodePage codePage = lorvane::NarrowCodePage::AnsiOfLocale();
    Application application(argc, argv);
    const Desktop desktop = CreateDesktop();
    return application.Run([&] {
        return std::make_unique<TfmMain>(MainWindowServices{codePage, *desktop.clipboard, *desktop.windowOrder});
    });
}
