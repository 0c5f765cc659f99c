#pragma once

#include "qt/shell/Application.h"

#include <QTest>

// The entry of a window test executable: the program's own application
// object, then the test class's cases.
#define LORVANE_QTEST_MAIN(TestClass)                  \
    int main(int argc, char** argv)                    \
    {                                                  \
        lorvane::qt::shell::Application application(argc, argv);           \
        application.setQuitOnLastWindowClosed(true);   \
        TestClass test;                                \
        return QTest::qExec(&test, argc, argv);        \
    }
