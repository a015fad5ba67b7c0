#pragma once

#include "TApplication.h"

#include <QTest>

// Runs a Qt Test class against the program's own application object, on the
// offscreen platform unless the caller picked another one.
template <typename Test>
int RunFormTest(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication application(argc, argv);
    Application->Initialize();
    Test test;
    return QTest::qExec(&test, argc, argv);
}
