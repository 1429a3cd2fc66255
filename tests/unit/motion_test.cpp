// The desktop's wish for less motion, as KDE writes it.
#include "system/motion.h"

#include <gtest/gtest.h>

namespace {

TEST(MotionPreference, KdeAsksForLessMotionWithAnAnimationSpeedOfZero) {
    struct Case {
        const char* kdeglobals;
        bool reduced;
    };
    const Case cases[] = {
        {"[KDE]\nAnimationDurationFactor=0\n", true},
        {"[General]\nfoo=1\n\n[KDE]\nLookAndFeelPackage=x\nAnimationDurationFactor = 0.0\n", true},
        {"[KDE]\nAnimationDurationFactor=0.5\n", false},
        {"[KDE]\nAnimationDurationFactor=\n", false},
        // Only the [KDE] group says it.
        {"[General]\nAnimationDurationFactor=0\n[KDE]\nSingleClick=false\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kdeglobals);
        EXPECT_EQ(sys::MotionPreference::kdeReduces(QString::fromUtf8(c.kdeglobals)), c.reduced);
    }
}

}  // namespace
