// Damaged or unusual scenarios: references to accounts that are gone, kinds and types no
// part of the planner knows, fractional one-time ages, debts paid off before a sale,
// ages that cannot be projected and loans or mortgages whose payment cannot be computed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "common/base/cfmt.h"
#include "engine_fixture.h"
#include "planner/engine/loan.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"

namespace qm::test {
namespace {

using Safety = EngineTest;

// Counts whole lines only, so a line with the same text and something after it does not match.
int count(const std::vector<std::string>& rows, const std::string& line) {
    int n = 0;
    for (const auto& r : rows) n += r == line;
    return n;
}

TEST_F(Safety, DepositIntoAnAccountThatIsGoneReachesNoAccount) {
    ages(40, 42);
    const int bank = add_account("Bank", ACC_INVESTMENT, 100, 0);
    DATA& d = add_event(EVENT_DEPOSIT, "Pay", 40, 40);
    d.amount = 1000;
    // The plan has a single account, so 42 refers to none. The line is still written, with nothing
    // where the account's name would be.
    d.to = 42;
    const auto rows = run_list();
    EXPECT_TRUE(contains(year(rows, 40), "  Pay - Deposit $1,000.00 to "));
    EXPECT_EQ(account(bank).currentamt, 100);
    EXPECT_EQ(run.i_savings, 100);
}

// The debt is real even though the money arrives nowhere: it shows among the liabilities and its
// payments are drawn from the bank.
TEST_F(Safety, LoanIntoAnAccountThatIsGoneIsOwedButReachesNoAccount) {
    ages(40, 42);
    const int bank = add_account("Bank", ACC_INVESTMENT, 100000, 0);
    DATA& l = add_event(EVENT_LOAN, "Car", 40, 50);
    l.amount = 1000;
    l.rate = 6;
    l.no_years = 5;
    l.to = 42;
    // A mark to show that the run leaves this field alone when there is no account for the loan.
    loan_account_rate(l) = 7;
    const auto rows = run_list();
    EXPECT_EQ(year(rows, 40).at(3), "  Car - Deposit $1,000.00 to  from loan");
    const float first_year = calc_principal(1000, static_cast<float>(6 * 0.01 / 12), 60, 0, 11);
    // Liabilities are the sixth column, 15 characters from position 6 + 5 * 15 = 81. The row of 41
    // shows what is owed after the payments of 40, which are periods 0 to 11.
    EXPECT_EQ(year(rows, 41).at(0).substr(6 + 5 * 15, 15), cfmt("%15s", money(1000 - first_year, "%-13.2f").c_str()));
    EXPECT_LT(account(bank).currentamt, 100000);
    EXPECT_EQ(l.inflated_amount, 1000);
    EXPECT_EQ(loan_account_rate(l), 7);
}

// Type 7 and kind 9 must pass through the run without effect: the odd account earns none of its
// 10% and the odd event is never marked done. The normal account beside them still grows, so the
// run itself is working.
TEST_F(Safety, UnknownKindsAndTypesDoNothing) {
    ages(40, 45);
    const int bank = add_account("Bank", ACC_INVESTMENT, 100, 10);
    const int odd = add_account("Odd", 7, 500, 10);
    DATA& e = add_event(9, "Odd event", 40, 44);
    e.amount = 1000;
    e.to = static_cast<int16_t>(bank);
    const auto rows = run_list();
    EXPECT_EQ(year(rows, 41).size(), 5u);  // row, dash, "Financial Events:", tax and its draw
    EXPECT_EQ(e.done, 0);
    EXPECT_EQ(account(odd).currentamt, 500);
    EXPECT_GT(account(bank).currentamt, 100);
}

TEST_F(Safety, OneTimeEventsActOnceInTheYearTheyStart) {
    ages(60, 70);
    const int bank = add_account("Bank", ACC_INVESTMENT, 100000, 0);
    const int roth = add_account("Roth", ACC_TAX_FREE, 0, 0);
    struct Case {
        int type;
        const char* name;
        float start, end;
        const char* line;
        // The first whole age that is not below the start: the run visits 65 and 66, so a start of
        // 65.5 acts at 66. That holds even when the end is 65.5 too and has already passed.
        float acts_at;
    };
    const Case cases[] = {
        {EVENT_DEPOSIT, "GiftA", 65.5f, 65.5f, "  GiftA - Deposit $100.00 to Bank", 66},
        {EVENT_DEPOSIT, "GiftB", 65.5f, 69, "  GiftB - Deposit $100.00 to Bank", 66},
        {EVENT_DEPOSIT, "GiftC", 65, 69, "  GiftC - Deposit $100.00 to Bank", 65},
        {EVENT_WITHDRAWAL, "TripA", 62.25f, 62.25f, "  TripA - Withdraw $100.00", 63},
        {EVENT_WITHDRAWAL, "TripB", 62.25f, 68, "  TripB - Withdraw $100.00", 63},
        {EVENT_WITHDRAWAL, "TripC", 62, 68, "  TripC - Withdraw $100.00", 62},
        {EVENT_TRANSFER, "MoveA", 63.9f, 63.9f, "  MoveA  Transfer $100.00 from Bank to Roth ", 64},
        {EVENT_TRANSFER, "MoveB", 63.9f, 69, "  MoveB  Transfer $100.00 from Bank to Roth ", 64},
    };
    for (const Case& c : cases) {
        DATA& d = add_event(c.type, c.name, c.start, c.end);
        d.amount = 100;
        d.once = 1;
        d.to = static_cast<int16_t>(c.type == EVENT_TRANSFER ? roth : bank);
        d.from = static_cast<int16_t>(c.type == EVENT_TRANSFER ? bank : 0);
    }
    const auto rows = run_list();
    for (const Case& c : cases) {
        // GiftC could act in each year from 65 to 69, so a count of one shows that once is
        // respected.
        EXPECT_EQ(count(rows, c.line), 1) << c.name;
        EXPECT_TRUE(contains(year(rows, c.acts_at), c.line)) << c.name;
        EXPECT_EQ(event_named(c.name).done, 2) << c.name;
    }
    // The two transfers of 100 are all that reaches this account.
    EXPECT_EQ(account(roth).currentamt, 200);
}

// The ten-year loan from 40 is repaid by the time the land is sold at 50. Taking it off the
// liabilities again at the sale would go unnoticed with nothing else owed, so a second, longer
// loan keeps that total above zero.
TEST_F(Safety, LoanPaidOffBeforeItsSaleLeavesTheLiabilitiesOnce) {
    ages(40, 60);
    add_account("Bank", ACC_INVESTMENT, 1000000, 0);
    const int land = add_account("Land", ACC_EQUITY, 0, 0);
    DATA& l = add_event(EVENT_LOAN, "LandLoan", 40, 45);
    l.amount = 10000;
    l.rate = 6;
    l.no_years = 10;
    l.sell_age = 50;
    l.to = static_cast<int16_t>(land);
    DATA& other = add_event(EVENT_LOAN, "Other", 40, 80);
    other.amount = 50000;
    other.rate = 5;
    other.no_years = 30;
    other.to = 0;
    const auto rows = run_list();

    const auto y50 = year(rows, 50);
    EXPECT_EQ(y50.at(3), "  LandLoan - Sold equity for $10,000.00");
    EXPECT_EQ(y50.at(4), "      Deposited $10,000.00 to Bank");
    // Nothing is left to pay at the sale, so no line may claim a payment of zero.
    EXPECT_EQ(count(rows, "   Paid off loan with $0.00"), 0);
    EXPECT_EQ(account(land).currentamt, 0);
    EXPECT_EQ(year(rows, 51).at(0).substr(6 + 4 * 15, 15), cfmt("%15s", "$0.00"));

    // Adds up the principal of the 20 years from 40 to 59, periods 0 to 239 of 360. The tolerance
    // of 1 allows for float rounding, as the run reaches its total in other steps.
    float repaid = 0;
    for (int y = 0; y < 20; ++y)
        repaid += calc_principal(50000, static_cast<float>(5 * 0.01 / 12), 360, y * 12, y * 12 + 11);
    EXPECT_NEAR(run.t_lib, 50000 - repaid, 1);
}

// The borrowed money went into savings, so there is no property to sell at 45. The sale only pays
// off what remains after the five years from 40 to 44.
TEST_F(Safety, SellingWhatASavingsLoanBoughtDepositsNothingAndClearsTheDebt) {
    ages(40, 50);
    const int bank = add_account("Bank", ACC_INVESTMENT, 100000, 0);
    DATA& l = add_event(EVENT_LOAN, "Cash", 40, 50);
    l.amount = 10000;
    l.rate = 6;
    l.no_years = 10;
    l.sell_age = 45;
    l.to = static_cast<int16_t>(bank);
    const auto rows = run_list();

    const float rate = static_cast<float>(6 * 0.01 / 12);
    float repaid = 0;
    for (int y = 0; y < 5; ++y) repaid += calc_principal(10000, rate, 120, y * 12, y * 12 + 11);
    const auto y45 = year(rows, 45);
    ASSERT_GE(y45.size(), 6u);
    EXPECT_EQ(y45[3], "   Paid off loan with " + money(10000 - repaid, "%-11.2f"));
    EXPECT_EQ(y45[5].substr(0, 20), "    Total Principal=");
    // Searches for "Deposited", which a sale writes; the loan's own "Deposit" line does not match
    // it.
    for (const auto& r : rows) EXPECT_EQ(r.find("Deposited"), std::string::npos) << r;
    EXPECT_EQ(year(rows, 46).at(0).substr(6 + 5 * 15, 15), cfmt("%15s", "$0.00"));
    EXPECT_EQ(run.t_lib, 0);
}

TEST_F(Safety, AgesThatCannotBeProjectedAreRefusedBeforeAnyFile) {
    struct Case {
        float age_now, end_age, event_start;
        const char* text;
    };
    // A NaN is neither below 0 nor above 120, so a check that only looks for ages outside the
    // range would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {nan, 84, 40, "The current age nan must be between 0 and 120."},
        {-5, 84, 40, "The current age -5.00 must be between 0 and 120."},
        {30, 130, 40, "The end age 130.00 must be between 0 and 120."},
        {30, nan, 40, "The end age nan must be between 0 and 120."},
        {30, 84, -1, "The start age -1.00 of the event \"Gift\" must be between 0 and 120."},
        {30, 84, inf, "The start age inf of the event \"Gift\" must be between 0 and 120."},
    };
    add_event(EVENT_DEPOSIT, "Gift", 40, 40);
    // One output serves all six cases, so its count of openings at the end covers every refusal.
    TestOutputFile file("schedule.sch");
    for (const Case& c : cases) {
        fake.messages.clear();
        ages(c.age_now, c.end_age);
        // Each case has one bad age and leaves the other two usable, so the message must name the
        // right one.
        scenario.data[0].start_age = c.event_start;
        EXPECT_EQ(do_vazaru(dlg, file), 0) << c.text;
        ASSERT_EQ(fake.messages.size(), 1u) << c.text;
        EXPECT_EQ(fake.messages[0].text, c.text);
        EXPECT_EQ(fake.messages[0].caption, "AGE ERROR");
        EXPECT_EQ(fake.messages[0].style, MB_OK | MB_ICONHAND);
    }
    EXPECT_FALSE(std::filesystem::exists("plotinf.tmp"));
    EXPECT_FALSE(std::filesystem::exists("schedule.sch"));
    EXPECT_EQ(file.opened, 0);
    EXPECT_TRUE(fake.rows(dlg, 101).empty());
}

TEST_F(Safety, DebtsWhosePaymentCannotBeComputedAreRefusedBeforeAnyFile) {
    struct Case {
        int16_t type;
        float rate;
        int16_t years;
        const char* text;  // empty: the run goes ahead
        const char* caption;
    };
    // At a rate of 0 the usual payment formula comes to 0 divided by 0. Terms are tried on both
    // sides of the limits: 0, -3 and 101 are refused, 1 and 100 accepted.
    const Case cases[] = {
        {EVENT_LOAN, 0, 5, "The monthly payment of the loan \"Debt\" cannot be computed at a rate of 0.00% over 5 years.",
         "LOAN ERROR"},
        {EVENT_MORTGAGE, 0, 30,
         "The monthly payment of the mortgage \"Debt\" cannot be computed at a rate of 0.00% over 30 years.",
         "MORTGAGE ERROR"},
        {EVENT_LOAN, 6, 0, "The term 0 years of the loan \"Debt\" must be between 1 and 100 years.", "LOAN ERROR"},
        {EVENT_MORTGAGE, 6, 101, "The term 101 years of the mortgage \"Debt\" must be between 1 and 100 years.",
         "MORTGAGE ERROR"},
        {EVENT_LOAN, 6, -3, "The term -3 years of the loan \"Debt\" must be between 1 and 100 years.", "LOAN ERROR"},
        {EVENT_LOAN, 6, 1, "", ""},
        {EVENT_MORTGAGE, 0.5f, 100, "", ""},
    };
    ages(40, 43);
    add_account("Bank", ACC_INVESTMENT, 100000, 0);
    add_event(EVENT_DEPOSIT, "Gift", 40, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(cfmt("type %d rate %.2f years %d", c.type, c.rate, c.years));
        fake.messages.clear();
        // An accepted case leaves a plot file behind, which a later check could take for one
        // written by a refused run.
        std::filesystem::remove("plotinf.tmp");
        // Cuts the list back to one event before adding the next debt, so the cases do not pile
        // up.
        scenario.current_event = 1;
        // Starts at 41, inside the run from 40 to 43, so an accepted debt is really projected and
        // not just checked.
        DATA& d = add_event(c.type, "Debt", 41, 60);
        d.amount = 10000;
        d.rate = c.rate;
        d.no_years = c.years;
        TestOutputFile file("schedule.sch");
        const bool refused = c.text[0] != '\0';
        EXPECT_EQ(do_vazaru(dlg, file), refused ? 0 : 1);
        if (!refused) {
            EXPECT_TRUE(fake.messages.empty());
            continue;
        }
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].text, c.text);
        EXPECT_EQ(fake.messages[0].caption, c.caption);
        EXPECT_EQ(fake.messages[0].style, MB_OK | MB_ICONHAND);
        EXPECT_FALSE(std::filesystem::exists("plotinf.tmp"));
        EXPECT_FALSE(std::filesystem::exists("schedule.sch"));
        EXPECT_EQ(file.opened, 0);
    }
}

}  // namespace
}  // namespace qm::test
