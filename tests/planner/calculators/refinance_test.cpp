#include "planner/calculators/refinance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/base/cfmt.h"

namespace qm {
namespace {

// 100000 at 8 per cent over 30 years from 30, refinanced at 35 at 6 per cent over 30
// years, the amount left at 0, no costs; savings 3 and tax 15 per cent.
RefinanceInput at_35() {
    RefinanceInput in;
    in.osa = 30;
    in.oamt = 100000;
    in.orate = 8;
    in.ony = 30;
    in.rfsa = 35;
    in.rfr = 6;
    in.rfny = 30;
    in.sav_rate = 3;
    in.t_rate = 15;
    return in;
}

RefinanceInput with_costs(RefinanceInput in, bool include_closing, bool include_points) {
    in.cost_of_rf = 3000;
    in.points = 1;
    in.include_closing = include_closing;
    in.include_points = include_points;
    return in;
}

std::vector<RefinanceField> fields_of(const std::vector<RefinanceText>& shown) {
    std::vector<RefinanceField> fields;
    for (const RefinanceText& s : shown) fields.push_back(s.field);
    return fields;
}

TEST(Refinance, WorkedExamples) {
    RefinanceInput at_7_5 = with_costs(at_35(), false, false);
    at_7_5.rfr = 7.5f;
    const struct {
        const char* what;
        RefinanceInput in;
        const char *rfamt, *rfmp, *tcost;  // "%-12.2f", "%.2f", "%.2f"
        int mcount;
    } cases[] = {
        {"no costs", at_35(), "94969.88    ", "569.39", "0.00", 0},
        {"3000 closing and 1 point, neither included", with_costs(at_35(), false, false), "94969.88    ", "569.39",
         "3949.70", 26},
        {"the same at 7.5 per cent", at_7_5, "94969.88    ", "664.04", "3949.70", 336},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RefinanceResult r = analyse_refinance(c.in);
        EXPECT_TRUE(r.set_up);
        EXPECT_EQ(cfmt("%-12.2f", r.rfamt), c.rfamt);
        EXPECT_EQ(cfmt("%.2f", r.rfmp), c.rfmp);
        EXPECT_EQ(cfmt("%.2f", r.tcost), c.tcost);
        EXPECT_EQ(r.mcount, c.mcount);
    }
}

// The balance taken over is shown at the set-up, then the costs, the payment and the
// amount; at every break-even the count and the amount; at the end the count.
TEST(Refinance, WritesItsFieldsAtTheSetUpAtEveryBreakEvenAndAtTheEnd) {
    using F = RefinanceField;
    const RefinanceResult r = analyse_refinance(with_costs(at_35(), false, false));
    ASSERT_TRUE(r.broke_even);
    const std::vector<RefinanceText> first(r.shown.begin(), r.shown.begin() + 6);
    EXPECT_EQ(fields_of(first), (std::vector<F>{F::Amount, F::TotalCosts, F::MonthlyPayment, F::RefinancedAmount,
                                                F::MonthsToBreakEven, F::Amount}));
    EXPECT_EQ(first[0].text, "94969.88    ");
    EXPECT_EQ(first[1].text, "3949.70     ");
    EXPECT_EQ(first[2].text, "569.39      ");
    EXPECT_EQ(first[3].text, "94969.88    ");
    EXPECT_EQ(first[4].text, "26  ");
    // Even in the third month of 37, then in the first month of every year to 64: the
    // rest of each such year is skipped.
    EXPECT_EQ(r.shown.size(), 4u + 2u * (64 - 37 + 1) + 1u);
    EXPECT_EQ(r.shown.back().field, F::MonthsToBreakEven);
    EXPECT_EQ(r.shown.back().text, "26  ");
}

// A typed amount is refinanced as it is: no balance is shown for it.
TEST(Refinance, ATypedAmountIsTakenAsItIs) {
    RefinanceInput in = with_costs(at_35(), false, false);
    in.rfamt = 90000;
    const RefinanceResult r = analyse_refinance(in);
    EXPECT_EQ(cfmt("%.2f", r.rfamt), "90000.00");
    EXPECT_EQ(cfmt("%.2f", r.tcost), "3900.00");
    EXPECT_EQ(cfmt("%.2f", r.rfmp), "539.60");
    ASSERT_FALSE(r.shown.empty());
    EXPECT_EQ(r.shown.front().field, RefinanceField::TotalCosts);
}

// Closing costs go into the loan before the points are reckoned on it; points added to
// the loan enlarge it by their percent of the loan.
TEST(Refinance, IncludedCostsEnlargeTheRefinancedAmount) {
    const struct {
        bool closing, points;
        const char *rfamt, *tcost, *rfmp;
        int mcount;
    } cases[] = {
        {true, false, "97969.88", "3979.70", "587.38", 6},
        {false, true, "95919.58", "3949.70", "575.09", 20},
        {true, true, "98949.58", "3979.70", "593.25", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.closing ? "closing " : "") + (c.points ? "points" : ""));
        const RefinanceResult r = analyse_refinance(with_costs(at_35(), c.closing, c.points));
        EXPECT_EQ(cfmt("%.2f", r.rfamt), c.rfamt);
        EXPECT_EQ(cfmt("%.2f", r.tcost), c.tcost);
        EXPECT_EQ(cfmt("%.2f", r.rfmp), c.rfmp);
        EXPECT_EQ(r.mcount, c.mcount);
        EXPECT_EQ(r.shown[3].text, cfmt("%-12.2f", r.rfamt)) << "the refinanced amount with the costs";
    }
}

TEST(Refinance, AnAgeAtRefinancingBeforeTheExistingMortgageNeverSetsItUp) {
    RefinanceInput in = with_costs(at_35(), true, true);
    in.rfsa = 25;
    const RefinanceResult r = analyse_refinance(in);
    EXPECT_FALSE(r.set_up);
    EXPECT_EQ(r.mcount, 0);
    EXPECT_EQ(r.rfamt, 0.0f);
    EXPECT_EQ(r.tcost, 0.0f);
    EXPECT_EQ(r.rfmp, 0.0f);
    for (const RefinanceText& s : r.shown) {
        EXPECT_TRUE(s.field == RefinanceField::MonthsToBreakEven || s.field == RefinanceField::Amount);
    }
    EXPECT_EQ(r.shown.back().text, "0   ");
}

// The refinanced term ends before the existing mortgage starts: no month at all.
TEST(Refinance, NoYearToAnalyseShowsACountOfNone) {
    RefinanceInput in = at_35();
    in.osa = 70;
    const RefinanceResult r = analyse_refinance(in);
    EXPECT_FALSE(r.set_up);
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].field, RefinanceField::MonthsToBreakEven);
    EXPECT_EQ(r.shown[0].text, "0   ");
}

TEST(Refinance, RatesFallBackWhenNotPositive) {
    EXPECT_EQ(refinance_savings_rate(3), 3.0f);
    EXPECT_EQ(refinance_savings_rate(0), 6.0f);
    EXPECT_EQ(refinance_savings_rate(-1), 6.0f);
    EXPECT_EQ(refinance_tax_rate(15), 15.0f);
    EXPECT_EQ(refinance_tax_rate(0), 20.0f);
    EXPECT_EQ(refinance_tax_rate(-5), 20.0f);
}

}  // namespace
}  // namespace qm
