/*
 * Checks inflate() against a table of amounts, rates and ages, including fractional ages and
 * falling prices.
 */
#include "planner/calculators/inflation.h"

#include <gtest/gtest.h>

#include "common/base/cfmt.h"

namespace qm {
namespace {

TEST(Inflation, CompoundsOnceForEveryWholeYearBetweenTheAges) {
    const struct {
        float amount, rate, start, end;
        const char* shown;  // "%.2f"
    } cases[] = {
        {1000, 4, 30, 40, "1480.24"},        // ten steps
        {1000, 4, 30.5f, 31.2f, "1040.00"},  // whole years 30 and 31: one step
        {1000, 4, 30.2f, 30.9f, "1000.00"},  // none
        {1000, 4, 0, 2, "1081.60"},         {1000, -100, 30, 31, "0.00"}, {1000, -10, 30, 32, "810.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Compares the text with two decimals, so single-precision noise doesn't count: 1000 *
        // 1.04^10 is about 1480.244.
        EXPECT_EQ(cfmt("%.2f", inflate(c.amount, c.rate, c.start, c.end)), c.shown);
    }
}

}  // namespace
}  // namespace qm
