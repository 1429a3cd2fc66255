#include "kit/reasons.h"

#include <gtest/gtest.h>

TEST(Reasons, APolishScreenGivesTheCommonReasonsInPolishAndAnyOtherAsTheSystemSays) {
    struct Case {
        Lang lang;
        QString system;
        QString shown;
    };
    const Case cases[] = {
        {Lang::Pl, "Permission denied", "brak uprawnień"},
        {Lang::Pl, "No space left on device", "brak miejsca na dysku"},
        {Lang::Pl, "Read-only file system", "system plików tylko do odczytu"},
        {Lang::Pl, "Is a directory", "w tym miejscu jest folder"},
        {Lang::Pl, "Not a regular file", "to nie jest zwykły plik"},
        // Not one the app knows: the system's words rather than none.
        {Lang::Pl, "Stale file handle", "Stale file handle"},
        {Lang::Pl, "", ""},
        {Lang::En, "Permission denied", "Permission denied"},
        {Lang::En, "No space left on device", "No space left on device"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reasonIn(c.lang, c.system), c.shown) << c.system.toStdString();
}
