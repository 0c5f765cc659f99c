#include "Application.h"
#include "NarrowCodePage.h"
#include "platform/Desktop.h"
#include "uMain.h"

int main(int argc, char** argv)
{
    // Read before Qt starts: Qt may change the process locale.
    const lorvane::NarrowCodePage codePage = lorvane::NarrowCodePage::FromLocale();
    Application application(argc, argv);
    const Desktop desktop = CreateDesktop();
    return application.Run([&] {
        try {
            return std::make_unique<TfmMain>(MainWindowServices{codePage, *desktop.clipboard, *desktop.windowOrder});
        } catch (...) {
            fmMain = nullptr;
            throw;
        }
    });
}
