#pragma once

#include "support/app_driver.h"

#include <gtest/gtest.h>

// Success when the current screen is the named one; else a failure that names both. The tests'
// helpers return it for the test to assert on, so that a broken route stops that test, not the
// whole run.
inline testing::AssertionResult onScreen(const AppDriver& d, const QString& screen) {
    if (d.screen() == screen) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "on " << d.screen().toStdString() << ", not " << screen.toStdString();
}
