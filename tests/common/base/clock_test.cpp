/*
 * Checks that a FixedClockInstall decides what local_now() reports for as long as the object
 * lives, and that nested installs come off in reverse order, each one bringing back the state it
 * found when it was made.
 */
#include <gtest/gtest.h>

#include "common/base/clock.h"

namespace qm {
namespace {

bool same_time(const LocalTime& a, const LocalTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

TEST(FixedClockInstall, FixesTheTimeWhileItLivesAndPutsBackTheClockItFound) {
    ASSERT_FALSE(fixed_clock());
    const LocalTime birthday{2001, 11, 18, 13, 0, 0};
    const LocalTime later{2001, 11, 20, 9, 30, 5};
    {
        const FixedClockInstall outer(birthday);
        EXPECT_TRUE(same_time(local_now(), birthday));
        {
            const FixedClockInstall inner(later);
            EXPECT_TRUE(same_time(local_now(), later));
            {
                // An install of nullopt hides both outer times, so no fixed clock is in effect
                // until this scope closes.
                const FixedClockInstall real(std::nullopt);
                EXPECT_FALSE(fixed_clock());
            }
            EXPECT_TRUE(same_time(local_now(), later));
        }
        EXPECT_TRUE(same_time(local_now(), birthday));
    }
    EXPECT_FALSE(fixed_clock()) << "the real clock again";
}

}  // namespace
}  // namespace qm
