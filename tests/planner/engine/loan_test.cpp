#include <gtest/gtest.h>

#include <cmath>

#include "planner/engine/loan.h"
#include "planner/model/records.h"

namespace qm {
namespace {

// A yearly percentage as the callers pass it: p × 0.01 (double) ÷ 12, handed over as a float.
float monthly_rate(float p) { return static_cast<float>(p * 0.01 / 12); }

TEST(Power, MultipliesInSinglePrecision) {
    EXPECT_FLOAT_EQ(power(2.0f, 10), 1024.0f);
    const float p = power(1.005f, 360);
    EXPECT_FLOAT_EQ(p, 6.02256393f);  // the float product drifts from the exact 6.0225752
    EXPECT_NEAR(p, std::pow(1.005, 360), 6.0226 * 1e-5);
}

TEST(Power, OneFactorOrFewerIsTheValueItself) {
    for (int16_t n : {1, 0, -1, -360}) {
        EXPECT_EQ(power(1.5f, n), 1.5f) << "n = " << n;
    }
}

TEST(MonthlyPayment, MatchesTheStandardAnnuity) {
    struct Case {
        float amount;
        float yearly_percent;
        int16_t n;
        float payment;
    };
    const Case cases[] = {
        {100000.0f, 8.0f, 360, 733.76f},
        {15000.0f, 8.0f, 60, 304.15f},
        {300000.0f, 5.0f, 360, 1610.46f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(monthly_payment(c.amount, monthly_rate(c.yearly_percent), c.n), c.payment, 0.01f)
            << c.amount << " at " << c.yearly_percent << "% over " << c.n;
    }
}

TEST(CalcPrincipal, FirstYearAndWholeLoanInSinglePrecision) {
    const float rate = monthly_rate(8.0f);
    const float first_year = calc_principal(100000.0f, rate, 360, 0, 11);
    EXPECT_NEAR(first_year, 835.365479f, 0.01f);
    const float whole = calc_principal(100000.0f, rate, 360, 0, 359);
    EXPECT_NEAR(whole, 100000.102f, 0.01f);  // float rounding leaves about 0.1 over the principal
}

TEST(CalcPrincipal, YearsCountOnlyTheirOwnPeriods) {
    const float rate = monthly_rate(8.0f);
    const float second_year = calc_principal(100000.0f, rate, 360, 12, 23);
    EXPECT_NEAR(second_year, 904.70f, 0.01f);
    EXPECT_GT(second_year, calc_principal(100000.0f, rate, 360, 0, 11));  // more principal as interest falls

    float years = 0;
    for (int16_t y = 0; y < 30; ++y) years += calc_principal(100000.0f, rate, 360, y * 12, y * 12 + 11);
    EXPECT_NEAR(years, 100000.0f, 1.0f);

    EXPECT_EQ(calc_principal(100000.0f, rate, 360, 12, 11), 0.0f);
}

// An event's payment, worked by hand in single precision: with 0.01 a double the monthly
// rate of 8 per cent is 0.00666666683f; in float arithmetic throughout it would be
// 0.00666666636f and the payment 733.764648f.
TEST(MonthlyPayment, OfAnEventFinancesAmountLessDownPaymentAtTheMonthlyRate) {
    DATA d;
    d.amount = 120000.0f;
    d.down_payment = 20000.0f;
    d.rate = 8.0f;
    d.no_years = 30;
    EXPECT_EQ(financed(d), 100000.0f);
    EXPECT_EQ(monthly_rate(d), 0.00666666683f);
    EXPECT_EQ(payments(d), 360);
    EXPECT_EQ(monthly_payment(d), 733.764709f);
    EXPECT_EQ(monthly_payment(d), monthly_payment(100000.0f, monthly_rate(8.0f), 360));
}

}  // namespace
}  // namespace qm
