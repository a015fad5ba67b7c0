#pragma once

#include <QTest>

// Waits until a condition holds, handling events meanwhile, then checks it
// and reports as QVERIFY and QCOMPARE do. These stand in for QTRY_VERIFY and
// QTRY_COMPARE, whose expansion from Qt 6.8 on narrows a 64-bit count of
// milliseconds to int, which -Wconversion rejects in the code that uses it.
#define WAIT_VERIFY2_WITH_TIMEOUT(condition, message, milliseconds)                                                    \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return static_cast<bool>(condition); }, milliseconds);                             \
        QVERIFY2(condition, message);                                                                                  \
    } while (false)

#define WAIT_VERIFY_WITH_TIMEOUT(condition, milliseconds)                                                              \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return static_cast<bool>(condition); }, milliseconds);                             \
        QVERIFY(condition);                                                                                            \
    } while (false)

#define WAIT_COMPARE_WITH_TIMEOUT(actual, expected, milliseconds)                                                      \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, milliseconds);                                   \
        QCOMPARE(actual, expected);                                                                                    \
    } while (false)

#define WAIT_VERIFY(condition) WAIT_VERIFY_WITH_TIMEOUT(condition, 5000)
#define WAIT_VERIFY2(condition, message) WAIT_VERIFY2_WITH_TIMEOUT(condition, message, 5000)
#define WAIT_COMPARE(actual, expected) WAIT_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
