/*
 * Checks the small formatting helpers that turn the current time, the current date and a rate into
 * text. Time and date come from an installed fixed clock, so the results do not depend on when the
 * tests run.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "common/base/clock.h"
#include "planner/engine/text_helpers.h"

namespace qm {
namespace {

class FixedClock : public ::testing::Test {
protected:
    void at(int year, int month, int day, int hour, int minute, int second) {
        // Calling it again replaces the installed clock. emplace destroys the old one before it
        // builds the new one, so two are never active together.
        clock_.emplace(LocalTime{year, month, day, hour, minute, second});
    }

private:
    std::optional<FixedClockInstall> clock_;
};

TEST_F(FixedClock, TimeUsesTheTwelveHourClockAndEndsWithABlank) {
    struct Case {
        int hour, minute, second;
        const char* expected;
    };
    // Hour 0 and hour 12 both show as 12 and differ only in AM and PM, while 13 wraps to 1.
    // Minutes and seconds keep their leading zero, the hour has none.
    const Case cases[] = {
        {0, 5, 9, "12:05:09 AM "}, {11, 59, 59, "11:59:59 AM "}, {12, 0, 0, "12:00:00 PM "},
        {13, 0, 0, "1:00:00 PM "}, {23, 10, 5, "11:10:05 PM "},
    };
    for (const Case& c : cases) {
        at(2001, 3, 5, c.hour, c.minute, c.second);
        std::string buf = "old";
        get_time(buf);
        EXPECT_EQ(buf, c.expected);
    }
}

// The year is the remainder by 100 without padding, so 2001 ends in "1" and 2000 in "0".
TEST_F(FixedClock, DateIsMonthDayAndTwoDigitYearWithoutLeadingZeros) {
    std::string buf;
    at(2001, 3, 5, 9, 0, 0);
    get_date(buf);
    EXPECT_EQ(buf, "3/5/1");
    at(1999, 12, 31, 9, 0, 0);
    get_date(buf);
    EXPECT_EQ(buf, "12/31/99");
    at(2000, 1, 1, 9, 0, 0);
    get_date(buf);
    EXPECT_EQ(buf, "1/1/0");
}

TEST(MakeRate, LabelThenPackedRateThenPercent) {
    std::string rs = "old";
    make_rate(" Tax = ", 15.0f, rs);
    EXPECT_EQ(rs, " Tax = 15.00%");
    EXPECT_EQ(make_rate("        Appreciation rate = ", 3.0f), "        Appreciation rate = 3.00%");
    EXPECT_EQ(make_rate("Rate: ", -2.5f), "Rate: -2.50%");
    EXPECT_EQ(make_rate("", 1000.0f), "1000.00%");
}

// 1e30f prints the exact value of the nearest float, 31 digits before the point, so the result
// needs room for far more than an ordinary rate. NaN leaves the number out and keeps the label and
// the percent sign.
TEST(MakeRate, HugeAndNonFiniteRatesStaySafe) {
    EXPECT_EQ(make_rate("r = ", 1e30f), "r = 1000000015047466219876688855040.00%");
    EXPECT_EQ(make_rate("r = ", std::numeric_limits<float>::quiet_NaN()), "r = %");
}

}  // namespace
}  // namespace qm
