/*
 * Checks the text fill_list writes for the events of a plan, as rows of a dialog's list and as a
 * file. The tests put records into the shared scenario through add_event, call fill_list and
 * compare complete lines, so blanks and punctuation count too. list() reads the rows back from the
 * headless dialog, and to_file() runs the same description into a temporary file. fill_list also
 * reorders scenario.data by age and sets the index of the records, so event fields are filled in
 * before the call and results are read by slot after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "planner/engine/schedule_lines.h"
#include "planner/engine/schedule_marks.h"
#include "planner/model/records.h"
#include "planner/model/state.h"
#include "planner/services/event_descriptions.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;

// The ids differ from the accounts' positions 0, 1 and 2 in the table, so a lookup by position
// instead of id would name a wrong account or none.
constexpr uint16_t SAVINGS = 7;  // an Investment Savings account
constexpr uint16_t IRA = 8;      // a Vazarument Savings account
constexpr uint16_t CAR = 9;      // an Asset account
constexpr int16_t NO_SUCH_ACCOUNT = 99;

// The titles that frame the description in a file, each between bold marks.
std::string bold_lines(const std::string& text) { return std::string(BOLD_ON) + "\n" + text + BOLD_OFF + "\n"; }
std::string events_title() { return bold_lines("List Of Events\n\n"); }
std::string schedule_title() { return bold_lines("\n\nSchedule\n\n"); }

// Gives the tests a plan with known rates and three accounts, and a dialog that holds the schedule
// list. It relies on CleanState for an empty scenario, since add_account and add_event append
// behind the counts they find.
class EventDescriptions : public test::CleanState {
protected:
    void SetUp() override {
        scenario.initial_values.tax_rate = 15.0f;
        scenario.initial_values.inflation_rate = 4.0f;
        scenario.initial_values.end_age = 84.0f;
        add_account("Savings", SAVINGS, ACC_INVESTMENT);
        add_account("IRA", IRA, ACC_RETIREMENT);
        add_account("Car", CAR, ACC_ASSET);
        view = fake.make_dialog({SCHEDULE_LIST});
    }

    static void add_account(const char* name, uint16_t id, int16_t type) {
        account_info& a = scenario.AccountData.accinfo[scenario.AccountData.no_of_accounts++];
        std::strcpy(a.accountname, name);
        a.id = id;
        a.accounttype = type;
    }

    // Appends an event and returns its record for the test to finish. The reference names a slot
    // of scenario.data, not the event itself: once fill_list has sorted, it may show another
    // event.
    static DATA& add_event(int16_t type, float start_age, const char* name) {
        DATA& e = scenario.data[scenario.current_event++];
        e.type = type;
        e.start_age = start_age;
        e.end_age = start_age;
        std::strcpy(e.name, name);
        return e;
    }

    const Lines& list() { return fake.rows(view, SCHEDULE_LIST); }

    // The file the description writes, read back whole.
    static std::string to_file() {
        // The temporary file is open for both writing and reading and goes away when closed. C
        // requires a repositioning between the two, which the rewind below provides.
        std::FILE* f = std::tmpfile();
        fill_list(scenario, 0, f);
        std::rewind(f);
        std::string text;
        // The result of fgetc stays an int until it has been compared with EOF; as a char, a byte
        // 0xFF could be taken for the end.
        for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) text += static_cast<char>(c);
        std::fclose(f);
        return text;
    }

    HeadlessPlatform fake;
    HWND view = 0;
};

// The age takes five places with one decimal, so 30 gets one leading blank and 5 gets two.
const char* const RATES_AT_30 = " 30.0 Initial Rates  Tax=15.00% Inflation=4.00%";

TEST_F(EventDescriptions, DescribesTheEventsByAgeAfterTheInitialRates) {
    DATA& gift = add_event(EVENT_DEPOSIT, 65.5f, "Gift");
    gift.amount = 500.0f;
    gift.once = 1;
    gift.to = SAVINGS;
    DATA& living = add_event(EVENT_WITHDRAWAL, 62.0f, "Living costs");
    living.end_age = 85.0f;
    living.amount = 1200.0f;
    growth_rate(living) = 3.0f;
    living.inflate_flag = 1;

    fill_list(scenario, view, nullptr);

    const Lines expected = {
        " 62.0 Initial Rates  Tax=15.00% Inflation=4.00%",
        " 62.0 Living costs - Withdraw $1,200.00/yr. until age 85.00.",
        "        This withdrawal will be adjusted each year by 3.00%",
        "        This withdrawal will be adjusted each year by the current inflation rate.",
        " 65.5 Gift - Deposit $500.00 to Savings.",
    };
    EXPECT_EQ(list(), expected);
    // The sort is done in the scenario itself, not in a copy: slot 0 now holds the event that was
    // added second.
    EXPECT_STREQ(scenario.data[0].name, "Living costs");
    EXPECT_EQ(scenario.data[0].index, 1);
    // Row 0 has the rates and rows 1 to 3 the withdrawal with its two adjustment lines, so the
    // gift starts at row 4.
    EXPECT_EQ(scenario.data[1].index, 4);
}

// One event of each kind and shape; the lines were worked out by hand from the formats.
TEST_F(EventDescriptions, WordsEveryKindOfEvent) {
    // make builds the events and lines holds the rows expected after the rates line. rates needs
    // giving just where the first event starts at an age other than 30.
    struct Case {
        const char* what;
        std::function<void()> make;
        Lines lines;
        const char* rates = RATES_AT_30;
    };
    const Case cases[] = {
        {"recurring deposit, adjusted and inflated",
         [] {
             DATA& e = add_event(EVENT_DEPOSIT, 30.0f, "Salary");
             e.end_age = 65.0f;
             e.amount = 6000.0f;
             e.to = SAVINGS;
             growth_rate(e) = 2.5f;
             e.inflate_flag = 1;
         },
         {" 30.0 Salary - Deposit $6,000.00/yr. to Savings. until age 65.00.",
          "        This deposit will be adjusted each year by 2.50%",
          "        This deposit will be adjusted each year by the current inflation rate."}},
        {"recurring withdrawal, not adjusted",
         [] {
             DATA& e = add_event(EVENT_WITHDRAWAL, 30.0f, "Rent");
             e.end_age = 90.0f;
             e.amount = 30000.0f;
         },
         {" 30.0 Rent - Withdraw $30,000.00/yr. until age 90.00."}},
        {"smart withdrawal once: no adjustment lines",
         [] {
             DATA& e = add_event(EVENT_WITHDRAWAL, 30.0f, "Smart");
             e.amount = 2500.0f;
             smart_flag(e) = 1;
             // A withdrawal made once gets no adjustment lines, even with a growth rate and the
             // inflation flag set as here.
             e.once = 1;
             growth_rate(e) = 2.0f;
             e.inflate_flag = 1;
         },
         {" 30.0 Smart - Withdraw $2,500.00(Smart value in effect)."}},
        {"recurring transfer: the end age is not packed",
         [] {
             DATA& e = add_event(EVENT_TRANSFER, 5.0f, "Roll");
             e.end_age = 9.5f;
             e.amount = 10000.0f;
             e.from = IRA;
             e.to = SAVINGS;
             growth_rate(e) = 1.0f;
         },
         {"  5.0 Roll - Transfer $10,000.00/yr. from IRA to Savings until age 9.50 .",
          "        This transfer will be adjusted each year by 1.00%"},
         "  5.0 Initial Rates  Tax=15.00% Inflation=4.00%"},
        {"transfer once",
         [] {
             DATA& e = add_event(EVENT_TRANSFER, 30.0f, "Move");
             e.amount = 1234.5f;
             e.from = SAVINGS;
             e.to = IRA;
             e.once = 1;
             e.inflate_flag = 1;
         },
         {" 30.0 Move - Transfer $1,234.50 from Savings to IRA."}},
        {"loan into an asset, paid off and sold",
         [] {
             DATA& e = add_event(EVENT_LOAN, 30.0f, "Car loan");
             e.end_age = 35.0f;
             e.amount = 20000.0f;
             e.down_payment = 2000.0f;
             e.rate = 7.5f;
             e.no_years = 5;
             e.monthly_payment = 400.75f;
             e.to = CAR;
             e.sell_age = 50.0f;
         },
         {" 30.0 Car loan - $20,000.00 $2,000.0000 down at 7.50% for  5 yrs. $400.75/Mon.",
          "        Loan amount deposited to Car.", "        Paying loan off at age 35.00.",
          "        Selling asset at age 50.00."}},
        {"loan into savings: no payoff at the start age, no sale of savings",
         [] {
             // add_event left the end age at 30, equal to the start age, so there is no payoff
             // line.
             DATA& e = add_event(EVENT_LOAN, 30.0f, "Personal");
             e.amount = 5000.0f;
             e.rate = 10.0f;
             e.no_years = 12;
             e.monthly_payment = 59.75f;
             e.to = SAVINGS;
             // Within the plan, yet not listed: the sale line goes with a loan paid into an asset
             // account, and Savings is an investment.
             e.sell_age = 40.0f;
         },
         {" 30.0 Personal - $5,000.00 $0.0000 down at 10.00% for 12 yrs. $59.75/Mon.",
          "        Loan amount deposited to Savings."}},
        {"asset sold after the projection ends",
         [] {
             DATA& e = add_event(EVENT_LOAN, 30.0f, "Boat");
             e.amount = 1000.0f;
             e.rate = 5.0f;
             e.no_years = 1;
             e.monthly_payment = 85.5f;
             e.to = CAR;
             // Half a year past the plan's end age of 84, so the sale is not listed.
             e.sell_age = 84.5f;
         },
         {" 30.0 Boat - $1,000.00 $0.0000 down at 5.00% for  1 yrs. $85.50/Mon.",
          "        Loan amount deposited to Car."}},
        {"mortgage purchase with every line",
         [] {
             DATA& e = add_event(EVENT_MORTGAGE, 30.0f, "House");
             e.end_age = 60.0f;
             e.amount = 200000.0f;
             e.down_payment = 40000.0f;
             e.rate = 6.25f;
             e.no_years = 30;
             e.monthly_payment = 1231.625f;
             appreciation_rate(e) = 3.0f;
             property_taxes(e) = 2400.0f;
             e.closing = 3500.5f;
             e.sell_age = 70.0f;
         },
         {" 30.0 House - $200,000.00 $40,000.00 down at 6.25% for 30 yrs. $1,231.6250/Mon.",
          "        Appreciation rate = 3.00%.", "        Property Taxes = 2400.00    ",
          "        Closing Costs = 3500.50    ", "        Paying off property at age 60.00.",
          "        Selling property at age 70.00."}},
        {"mortgage refinance: packed years, no payoff without a later sale",
         [] {
             DATA& e = add_event(EVENT_MORTGAGE, 30.0f, "Refi");
             // The end of the term, 30 + 5 = 35, but sell_age stays 0, and without a sale after it
             // the payoff is not listed.
             e.end_age = 35.0f;
             refinance_flag(e) = 1;
             // A refinance shows the amount less the down payment, 150,000 - 30,000 = 120,000, and
             // then the 30,000 as equity.
             e.amount = 150000.0f;
             e.down_payment = 30000.0f;
             e.rate = 5.0f;
             e.no_years = 5;
             e.monthly_payment = 948.5f;
             appreciation_rate(e) = 2.5f;
         },
         {" 30.0 Refi - $120,000.00 at 5.00% for 5 yrs. $948.5000/Mon.", "        Refinance - $30,000.00 to equity.",
          "        Appreciation rate = 2.50%."}},
        {"mortgage paid off after its term: no payoff line",
         [] {
             DATA& e = add_event(EVENT_MORTGAGE, 30.0f, "Late");
             // The term ends before this, at 30 + 5 = 35, so no payoff line appears although a
             // later sale age is set.
             e.end_age = 40.0f;
             e.amount = 1000.0f;
             e.rate = 4.0f;
             e.no_years = 5;
             e.monthly_payment = 18.5f;
             e.sell_age = 90.0f;
         },
         {" 30.0 Late - $1,000.00 $0.00 down at 4.00% for 5 yrs. $18.5000/Mon.", "        Appreciation rate = 0.00%."}},
        {"rate change of the tax, the inflation and an account",
         [] {
             DATA& e = add_event(EVENT_RATE_CHANGE, 30.0f, "New rates");
             new_tax_rate(e) = 20.0f;
             new_inflation_rate(e) = 3.5f;
             rate_account(e) = SAVINGS;
             new_account_rate(e) = 7.25f;
         },
         {" 30.0 New rates - Rate Change:  Tax=20.00%  Inf.=3.50%  Savings=7.25%"}},
        {"values beyond every buffer, a name without its end",
         [] {
             DATA& e = add_event(EVENT_DEPOSIT, 30.0f, "");
             // Fills the field to its last byte and leaves no terminator; the line has to stop
             // after the 64 characters of the field.
             std::memset(e.name, 'N', sizeof e.name);
             e.end_age = std::nanf("");
             // The float nearest to 1e20 is 100000002004087734272, hence the digits in the
             // expected amount.
             e.amount = 1e20f;
             e.to = SAVINGS;
         },
         {" 30.0 " + std::string(64, 'N') + " - Deposit $100,000,002,004,087,734,272.00/yr. to Savings. until age ."}},
        {"accounts that no longer exist",
         [] {
             DATA& d = add_event(EVENT_DEPOSIT, 30.0f, "Lost");
             d.end_age = 40.0f;
             d.amount = 100.0f;
             d.to = NO_SUCH_ACCOUNT;
             DATA& t = add_event(EVENT_TRANSFER, 30.0f, "Gone");
             t.amount = 50.0f;
             t.once = 1;
             t.from = NO_SUCH_ACCOUNT;
             t.to = SAVINGS;
             // Added last, but listed before the transfer of the same age: the order among equal
             // ages is not the order of adding.
             DATA& l = add_event(EVENT_LOAN, 30.0f, "Nowhere");
             l.amount = 10.0f;
             l.rate = 1.0f;
             l.no_years = 1;
             l.to = NO_SUCH_ACCOUNT;
             l.sell_age = 50.0f;
         },
         {" 30.0 Lost - Deposit $100.00/yr. to . until age 40.00.",
          " 30.0 Nowhere - $10.00 $0.0000 down at 1.00% for  1 yrs. $0.00/Mon.", "        Loan amount deposited to .",
          " 30.0 Gone - Transfer $50.00 from  to Savings."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenario.current_event = 0;
        // The cases add different numbers of events and fill_list writes into the records, so the
        // slots are cleared as well as the count. The rows go too, because fill_list appends to
        // what the list already holds.
        scenario.data = {};
        fake.ListResetContent(view, SCHEDULE_LIST);
        c.make();
        fill_list(scenario, view, nullptr);
        Lines expected = {c.rates};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(list(), expected);
    }
}

// Tax and inflation show only where they differ from the nearest earlier rate change.
TEST_F(EventDescriptions, RateChangesShowWhatChanged) {
    // Equal to the initial 15 and 4, so neither rate is shown, and with no account just the label
    // and its blanks remain.
    DATA& same = add_event(EVENT_RATE_CHANGE, 30.0f, "Same");
    new_tax_rate(same) = 15.0f;
    new_inflation_rate(same) = 4.0f;
    rate_account(same) = NO_ACCOUNT;
    DATA& up = add_event(EVENT_RATE_CHANGE, 40.0f, "Up");
    new_tax_rate(up) = 20.0f;
    new_inflation_rate(up) = 5.0f;
    rate_account(up) = NO_ACCOUNT;
    DATA& pay = add_event(EVENT_DEPOSIT, 45.0f, "Pay");
    pay.once = 1;
    pay.amount = 20.0f;  // the rates of a deposit are no reference
    // Together with the amount these are the 20 and 6 of the change at 50. That one must still
    // show its inflation of 6, so the comparison goes back past the deposit to the 20 and 5 at 40.
    pay.down_payment = 6.0f;
    pay.to = SAVINGS;
    DATA& more = add_event(EVENT_RATE_CHANGE, 50.0f, "More");
    new_tax_rate(more) = 20.0f;
    new_inflation_rate(more) = 6.0f;
    rate_account(more) = SAVINGS;
    new_account_rate(more) = 7.5f;

    fill_list(scenario, view, nullptr);

    const Lines expected = {
        RATES_AT_30,
        " 30.0 Same - Rate Change:   ",
        " 40.0 Up - Rate Change:  Tax=20.00%  Inf.=5.00%  ",
        " 45.0 Pay - Deposit $20.00 to Savings.",
        " 50.0 More - Rate Change:   Inf.=6.00%  Savings=7.50%",
    };
    EXPECT_EQ(list(), expected);
}

TEST_F(EventDescriptions, IndexIsTheListPositionOfEachFirstLine) {
    // Takes row 0, so the rates go to row 1 and the first event to row 2: the index counts the
    // rows of the list, not the lines of the description.
    fake.ListAddString(view, SCHEDULE_LIST, "already there");
    scenario.data[90].index = 7;
    // A stale index in a slot without an event; it has to come out as 1000, the value for no line.
    scenario.data[5].index = 3;
    DATA& w = add_event(EVENT_WITHDRAWAL, 40.0f, "Two lines");
    w.end_age = 50.0f;
    w.inflate_flag = 1;
    // A type with no wording adds no row, so the transfer follows the withdrawal's two rows
    // directly, at row 4.
    add_event(9, 41.0f, "Unknown kind");
    DATA& t = add_event(EVENT_TRANSFER, 42.0f, "One line");
    t.once = 1;

    fill_list(scenario, view, nullptr);

    ASSERT_EQ(list().size(), 5u);
    EXPECT_EQ(scenario.data[0].index, 2);
    EXPECT_EQ(scenario.data[1].index, 1000) << "an event without a line";
    EXPECT_EQ(scenario.data[2].index, 4);
    EXPECT_EQ(scenario.data[5].index, 1000);
    EXPECT_EQ(scenario.data[90].index, 7) << "the spare record is not touched";

    // A file has no row positions: the events with a line get 0, the one without a line gets 1000
    // again.
    to_file();
    EXPECT_EQ(scenario.data[0].index, 0);
    EXPECT_EQ(scenario.data[1].index, 1000);
    EXPECT_EQ(scenario.data[2].index, 0);
}

TEST_F(EventDescriptions, AFileGetsTheSameLinesBetweenTitles) {
    DATA& gift = add_event(EVENT_DEPOSIT, 65.5f, "Gift");
    gift.amount = 500.0f;
    gift.once = 1;
    gift.to = SAVINGS;

    EXPECT_EQ(to_file(), events_title() +
                             " 65.5 Initial Rates  Tax=15.00% Inflation=4.00%\n"
                             " 65.5 Gift - Deposit $500.00 to Savings.\n" +
                             schedule_title());
    EXPECT_TRUE(list().empty());
}

// The rates line takes its age from the first event, so without events it is missing too, while
// the file still gets both titles.
TEST_F(EventDescriptions, NoEventsNoLines) {
    fill_list(scenario, view, nullptr);
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(to_file(), events_title() + schedule_title());
}

}  // namespace
}  // namespace qm
