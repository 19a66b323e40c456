/*
 * Checks the mortgage payment and the printed yearly schedule made from a DATA record. Most tests
 * start from house(), change a figure or two, and split the returned lines into yearly rows, which
 * are parsed back into numbers, and the summary behind them. The schedule also writes totals and
 * the last period into the record it is given, so the tests read that record after the call.
 * Refused figures must give no lines and leave the record alone, and a table of loans is compared
 * with figures computed elsewhere.
 */
#include "planner/calculators/amortisation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "planner/model/records_io.h"

namespace qm {
namespace {

// Holds the figures as printed, with two decimals, which is why comparisons with calculated values
// allow a tolerance.
struct Row {
    int age = 0;
    double principal = 0, interest = 0, total_principal = 0, total_interest = 0, total_payment = 0, equity = 0;
};

// Reports a line that doesn't give all seven numbers but goes on, with the unread members left at
// 0. An ASSERT can't stand here, as it needs a function that returns void.
Row parse(const std::string& line) {
    Row r;
    EXPECT_EQ(std::sscanf(line.c_str(), "%d%lf%lf%lf%lf%lf%lf", &r.age, &r.principal, &r.interest, &r.total_principal,
                          &r.total_interest, &r.total_payment, &r.equity),
              7)
        << line;
    return r;
}

// The lines before the summary, which starts with the loan amount.
std::vector<Row> rows(const std::vector<std::string>& lines) {
    std::vector<Row> out;
    for (const std::string& l : lines) {
        if (l.find("Loan Amount") != std::string::npos) break;
        out.push_back(parse(l));
    }
    return out;
}

// The number of rows is also the index of the first summary line: after 30 rows the summary starts
// at lines[30]. Without a "Loan Amount" line the result is empty.
std::vector<std::string> summary(const std::vector<std::string>& lines) {
    return std::vector<std::string>(lines.begin() + static_cast<long>(rows(lines).size()), lines.end());
}

std::vector<int> ages(const std::vector<Row>& rs) {
    std::vector<int> out;
    for (const Row& r : rs) out.push_back(r.age);
    return out;
}

// Both ends are included: 30 to 59 gives 30 ages.
std::vector<int> ages_from(int first, int last) {
    std::vector<int> out;
    for (int a = first; a <= last; ++a) out.push_back(a);
    return out;
}

// 200000 with 20000 down at 6 per cent over 30 years, from age 30, with its payment.
DATA house(float start = 30, float payoff = 0, float sale = 0) {
    DATA d;
    d.type = EVENT_MORTGAGE;
    d.start_age = start;
    d.end_age = payoff;
    d.sell_age = sale;
    d.amount = 200000;
    d.down_payment = 20000;
    d.rate = 6;
    d.no_years = 30;
    // Comes last because it is worked out from the four figures set above.
    d.monthly_payment = mortgage_payment(d.amount, d.down_payment, d.rate, d.no_years);
    return d;
}

TEST(MortgagePayment, IsTheAnnuityOfTheAmountLessTheDownPayment) {
    // 180000 is financed at 0.5 per cent a month over 360 months: 180000 * 0.005 / (1 -
    // 1.005^-360), about 1079.19.
    EXPECT_EQ(mortgage_payment(200000, 20000, 6, 30), 1079.19128f);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%-9.2f", mortgage_payment(200000, 20000, 6, 30));
    // Seven characters, padded on the right to the width of nine.
    EXPECT_STREQ(shown, "1079.19  ");
    EXPECT_EQ(mortgage_payment(150000, 150000, 6, 30), 0.0f) << "nothing financed";
}

TEST(AmortisationSchedule, AThirtyYearMortgageFromThirtyIsPaidByFiftyNine) {
    DATA d = house();
    const std::vector<std::string> lines = amortisation_schedule(d);
    const std::vector<Row> rs = rows(lines);
    EXPECT_EQ(ages(rs), ages_from(30, 59));
    const Row& last = rs.back();
    EXPECT_NEAR(last.total_principal, 180000.0, 1.0);
    // Equity is the down payment plus the principal paid so far: 20000 + 180000 here, and 20000 +
    // 2210.43 in the first row.
    EXPECT_NEAR(last.equity, 200000.0, 1.0);
    EXPECT_NEAR(last.total_payment, 12 * 30 * 1079.19128, 1.0);
    // The schedule leaves its final totals and the number of the last month in the record.
    EXPECT_FLOAT_EQ(d.principal, static_cast<float>(last.total_principal));
    EXPECT_NEAR(d.interest, last.total_interest, 0.01);
    EXPECT_EQ(d.last_period, 360);

    // Each row in its columns: age, then principal, interest, both totals, total payment, equity.
    EXPECT_EQ(lines[0],
              "      30          2210.43        10739.87          2210.43        10739.87         "
              "12950.29         22210.43");
    EXPECT_EQ(summary(lines),
              (std::vector<std::string>{"        Loan Amount =  180000.00", "               Rate =       6.00",
                                        "    Monthly Payment =    1079.19", "        No of Years =         30"}));
}

TEST(AmortisationSchedule, AHalfYearStartAgeAddsTheYearItEndsIn) {
    DATA d = house(30.5f);
    // Six payments fall in the year of age 30, twelve in each of the next 29 years and six at age
    // 60, 360 in all, so there are 31 rows.
    EXPECT_EQ(ages(rows(amortisation_schedule(d))), ages_from(30, 60));
}

// After the payoff the totals stay and the property is owned outright, up to the year
// after the sale.
TEST(AmortisationSchedule, APayoffBeforeTheSaleListsTheYearsOwnedOutright) {
    DATA d = house(30, 40, 50);
    const std::vector<std::string> lines = amortisation_schedule(d);
    const std::vector<Row> rs = rows(lines);
    ASSERT_EQ(ages(rs), ages_from(30, 51));
    const Row& paid = rs[10];  // age 40
    // Starts at age 41, the first year after the payoff. The figures must repeat exactly, so no
    // tolerance is used.
    for (std::size_t k = 11; k < rs.size(); ++k) {
        SCOPED_TRACE(rs[k].age);
        EXPECT_EQ(rs[k].principal, paid.principal);
        EXPECT_EQ(rs[k].interest, paid.interest);
        EXPECT_EQ(rs[k].total_principal, paid.total_principal);
        EXPECT_EQ(rs[k].total_payment, paid.total_payment);
        EXPECT_EQ(rs[k].equity, 200000.0);
    }
    // The row of the payoff year still shows the equity from the regular payments; the full value
    // appears from the next row on.
    EXPECT_LT(paid.equity, 200000.0);
    // Ages 30 to 40 inclusive are eleven years of twelve payments, 132.
    EXPECT_EQ(d.last_period, 11 * 12);
    const std::vector<std::string> s = summary(lines);
    // The four lines every summary here has, then one for the payoff and one for the sale.
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[4], "    Pay loan off at age 40");
    EXPECT_EQ(s[5], "    Selling property at age 50");
}

TEST(AmortisationSchedule, APayoffWithoutASaleEndsTheRowsAndSaysNothingOfIt) {
    DATA d = house(30, 40);
    const std::vector<std::string> lines = amortisation_schedule(d);
    // The payoff year is itself listed, which makes eleven rows.
    EXPECT_EQ(ages(rows(lines)), ages_from(30, 40));
    EXPECT_EQ(summary(lines).size(), 4u);
}

TEST(AmortisationSchedule, ASaleWithoutPayoffEndsTheRowsAtTheSale) {
    DATA d = house(30, 0, 50);
    const std::vector<std::string> lines = amortisation_schedule(d);
    // The last row is the year of the sale, not the one after it as when a payoff comes first.
    EXPECT_EQ(ages(rows(lines)), ages_from(30, 50));
    ASSERT_EQ(summary(lines).size(), 5u);
    EXPECT_EQ(summary(lines)[4], "    Selling property at age 50");
}

TEST(AmortisationSchedule, TaxesAndClosingCostsJoinTheSummary) {
    DATA d = house();
    d.taxes = 1500;
    d.closing = 3000;
    const std::vector<std::string> s = summary(amortisation_schedule(d));
    // house() sets neither figure, and its summary has four lines; each figure adds one behind
    // them, taxes first.
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[4], "        Property Taxes =     1500.00");
    EXPECT_EQ(s[5], "        Closing Costs =     3000.00");
}

// Figures that make no schedule leave the list empty and the record as it was.
TEST(AmortisationSchedule, RefusesFiguresThatMakeNoSchedule) {
    // A plain function pointer is enough because the lambdas capture nothing.
    struct Case {
        const char* what;
        void (*spoil)(DATA&);
    };
    // Each case spoils one figure of a house that otherwise makes a schedule, so a refusal can
    // only come from that figure.
    const Case cases[] = {
        {"start age 0", [](DATA& d) { d.start_age = 0; }},
        {"start age 121", [](DATA& d) { d.start_age = 121; }},
        {"payoff before the start", [](DATA& d) { d.end_age = 29.5f; }},
        {"sale before the start", [](DATA& d) { d.sell_age = 29; }},
        {"down payment = amount", [](DATA& d) { d.down_payment = d.amount; }},
        {"rate 0", [](DATA& d) { d.rate = 0; }},
        {"rate above 100", [](DATA& d) { d.rate = 100.5f; }},
        {"no years", [](DATA& d) { d.no_years = 0; }},
        {"101 years", [](DATA& d) { d.no_years = 101; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DATA d = house();
        c.spoil(d);
        // Values other than 0 in the fields a schedule writes, so that even a reset to 0 before
        // the refusal would show in the comparison of the bytes.
        d.principal = 7;
        d.interest = 8;
        d.last_period = 9;
        const std::vector<uint8_t> before = record_bytes(d);
        EXPECT_TRUE(amortisation_schedule(d).empty());
        EXPECT_EQ(record_bytes(d), before);
    }
    // Start age 120 and a rate of 100 are the highest allowed, and one year is the shortest term.
    DATA bounds = house(120);
    bounds.rate = 100;
    bounds.no_years = 1;
    EXPECT_EQ(rows(amortisation_schedule(bounds)).size(), 1u) << "the bounds themselves are allowed";
}

// Against a spreadsheet's PMT and CUMPRINC (computed in double precision) for loans of
// several sizes, rates and terms: the payment and the principal of some years.
TEST(AmortisationSchedule, AgreesWithASpreadsheetsPaymentAndYearlyPrincipal) {
    struct Year {
        int year;  // 1 = the first
        double principal;
    };
    struct Loan {
        float amount, rate;
        int16_t years;
        double payment;
        std::vector<Year> principal;
    };
    const Loan loans[] = {
        {300000, 5, 30, 1610.4649, {{1, 4426.10}, {2, 4652.54}, {15, 8900.11}, {30, 18812.20}}},
        {15000, 8, 5, 304.1459, {{1, 2541.60}, {2, 2752.55}, {5, 3496.40}}},
        {100000, 7.25f, 15, 912.8629, {{1, 3829.96}, {7, 5909.41}, {15, 10536.03}}},
        {50000, 12, 10, 717.3547, {{1, 2756.60}, {5, 4444.27}, {10, 8073.88}}},
        {1000000, 3, 20, 5545.9760, {{1, 37058.51}, {10, 48528.98}, {20, 65482.75}}},
        {250000, 4.5f, 25, 1389.5812, {{1, 5538.27}, {12, 9077.12}, {25, 16275.54}}},
    };
    // For the payment of 1610.4649 this allows a difference of about 0.16.
    constexpr double TOLERANCE = 1e-4;  // relative: single precision against double
    for (const Loan& l : loans) {
        SCOPED_TRACE(std::to_string(l.amount) + " at " + std::to_string(l.rate));
        DATA d;
        d.start_age = 40;
        d.amount = l.amount;
        d.rate = l.rate;
        d.no_years = l.years;
        d.monthly_payment = mortgage_payment(d.amount, 0, d.rate, d.no_years);
        EXPECT_NEAR(d.monthly_payment, l.payment, l.payment * TOLERANCE);
        const std::vector<Row> rs = rows(amortisation_schedule(d));
        // With a whole start age and no payoff or sale, every year of the term has one row.
        ASSERT_EQ(rs.size(), static_cast<std::size_t>(l.years));
        for (const Year& y : l.principal) {
            const Row& r = rs[static_cast<std::size_t>(y.year - 1)];
            EXPECT_NEAR(r.principal, y.principal, y.principal * TOLERANCE) << "year " << y.year;
            // Principal and interest shift from year to year but always add up to twelve payments,
            // 19325.58 for the first loan.
            EXPECT_NEAR(r.principal + r.interest, 12 * l.payment, 12 * l.payment * TOLERANCE);
        }
        // Nothing is paid down, so the principal repaid is the whole amount.
        EXPECT_NEAR(rs.back().total_principal, l.amount, l.amount * TOLERANCE);
    }
}

}  // namespace
}  // namespace qm
