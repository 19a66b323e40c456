/*
 * Compares year_principal, which keeps a walk in the run between calls, with calc_principal, which
 * gets the full loan and period range each time. One test steps through many loans year by year
 * from several starting years. The other changes arguments in the middle of a walk, so that a
 * stale walk would show as a wrong sum. Results are mostly compared as raw float bits, so a walk
 * that merely comes close fails.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "planner/engine/loan.h"
#include "planner/engine/principal_walk.h"
#include "planner/engine/run_state.h"
#include "support/state_fixture.h"

namespace qm::test {
namespace {

// A run at work on a plan of its own, for the walks it keeps.
class PrincipalWalkTest : public CleanState {
protected:
    Plan plan;
    RunState run;
    RunOptions options;
    Rand15 generator;
    Projection projection_{plan, run, options, generator, nullptr};
    Projection& projection() { return projection_; }
};

// Stricter than ==, since 0.0 and -0.0 differ here, while a NaN matches its own bit pattern.
bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The run's year-by-year walk gives calc_principal's results bit for bit, for every year
// of every loan, whichever year it starts at.
TEST_F(PrincipalWalkTest, EveryYearEqualsTheWalkFromPeriodZero) {
    const float amounts[] = {1000, 20000, 123456.78f, 160000, 999999, 5e7f};
    const float yearly_rates[] = {1, 3.25f, 5.5f, 8, 12.75f, 29.9f, 99};
    const int16_t terms[] = {1, 5, 15, 30, 100};
    const int first_years[] = {0, 1, 7};
    long compared = 0;
    for (float amount : amounts)
        for (float yearly : yearly_rates)
            for (int16_t years : terms)
                for (int first : first_years) {
                    // A new RunState drops the walk of the loan before, so the first year asked
                    // for has nothing to build on.
                    run = RunState{};
                    const float rate = static_cast<float>(yearly * 0.01 / 12);
                    const int16_t n = static_cast<int16_t>(years * 12);
                    // Goes two years past the term: a 5-year loan is also asked for periods 60 to
                    // 83, after its last one, 59.
                    for (int y = first; y < years + 2; ++y) {
                        const auto start = static_cast<int16_t>(y * 12);
                        const auto end = static_cast<int16_t>(start + 11);
                        const float walked = year_principal(projection(), 3, amount, rate, n, start, end);
                        const float direct = calc_principal(amount, rate, n, start, end);
                        ASSERT_TRUE(same_bits(walked, direct))
                            << amount << " at " << yearly << "% for " << years << " years, year " << y << ": " << walked
                            << " vs " << direct;
                        ++compared;
                    }
                }
    // Guards against loops that compare nothing: 42 pairs of amount and rate times 447 loan years
    // make 18774 comparisons.
    EXPECT_GT(compared, 10000);
}

TEST_F(PrincipalWalkTest, OtherArgumentsOrAnEarlierYearStartTheWalkAgain) {
    const float rate = static_cast<float>(6 * 0.01 / 12);
    year_principal(projection(), 0, 10000, rate, 120, 0, 11);
    year_principal(projection(), 0, 10000, rate, 120, 12, 23);
    // Periods 24 to 35 follow straight on from the kept walk, so the changed amount alone must
    // restart it.
    EXPECT_TRUE(same_bits(year_principal(projection(), 0, 20000, rate, 120, 24, 35), calc_principal(20000, rate, 120, 24, 35)));
    EXPECT_TRUE(same_bits(year_principal(projection(), 0, 20000, rate, 120, 0, 11), calc_principal(20000, rate, 120, 0, 11)));
    EXPECT_TRUE(
        same_bits(year_principal(projection(), 0, 20000, rate * 2, 120, 12, 23), calc_principal(20000, rate * 2, 120, 12, 23)));
    EXPECT_TRUE(same_bits(year_principal(projection(), 0, 20000, rate, 60, 12, 23), calc_principal(20000, rate, 60, 12, 23)));
    // The range is reversed, starting at 30 and ending at 20, and must still give the same result.
    EXPECT_EQ(year_principal(projection(), 0, 20000, rate, 60, 30, 20), calc_principal(20000, rate, 60, 30, 20));
}

}  // namespace
}  // namespace qm::test
