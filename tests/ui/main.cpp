/*
 * Runs both test classes on one shared Application and exits with 0 only if neither reports a
 * failure.
 */
#include "shell/Application.h"
#include "tests/ui/MainWindowTest.h"
#include "tests/ui/ShellTest.h"

#include <QTest>

int main(int argc, char** argv)
{
    // Must come before the Application is built, because Qt chooses its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    application.setQuitOnLastWindowClosed(true);
    int failures = 0;
    {
        ShellTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        MainWindowTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
