// The loan dialog through the scripted window system: its controls, what it shows, the
// checks of OK and CALCULATE in their order, the monthly payment, the account that
// receives the loan, and Cancel that leaves the scenario as it was.
#include "planner/dialogs/loan_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "loan_dialogs_fixture.h"
#include "planner/model/scenario_ops.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// A loan of 100000 at 8 per cent over 30 years, every field valid.
const Typed VALID = {{LOAN_NAME, "Car"},      {LOAN_START_AGE, "40"},   {LOAN_PAYOFF_AGE, "70"}, {LOAN_RATE, "8"},
                     {LOAN_AMOUNT, "100000"}, {LOAN_DOWN_PAYMENT, "0"}, {LOAN_SELL_AGE, "65"},   {LOAN_YEARS, "30"}};

// Drives the loan dialog through scripted users: add and edit of the base class register a script
// for the template, then open the dialog, and the script runs while it is open. Checks inside a
// script see the controls and the dialog's working copy of the record; checks after the call see
// what reached the scenario, the messages and the planner's flags. The base class keeps the window
// handle from the script, so shown can still be asked once the dialog has ended.
class LoanDialog : public LoanDialogs {
protected:
    // The list is positional and follows DialogIds: the first DoLoanDlg is called with an owner
    // only, the second with an owner and an event index. The OK, CANCEL and HELP ids are all plain
    // ints, so swapping two of them would still compile and press the wrong button.
    LoanDialog() : LoanDialogs({DoLoanDlg, DoLoanDlg, "loan", LOAN_OK, LOAN_CANCEL, LOAN_HELP, HELP_LOAN}) {}
};

TEST_F(LoanDialog, HasItsFieldsWithTheirLabelsAndItsButtons) {
    add([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "LOAN");
        struct Field {
            int id;
            ControlKind kind;
            const char* label;
            bool enabled;
        };
        const Field fields[] = {
            {LOAN_NAME, ControlKind::Edit, "Description", true},
            {LOAN_START_AGE, ControlKind::Edit, "Start Age", true},
            {LOAN_PAYOFF_AGE, ControlKind::Edit, "Payoff Age", true},
            {LOAN_SELL_AGE, ControlKind::Edit, "Sell asset age", true},
            {LOAN_AMOUNT, ControlKind::Edit, "Amount", true},
            {LOAN_DOWN_PAYMENT, ControlKind::Edit, "Down Payment", true},
            {LOAN_RATE, ControlKind::Edit, "Rate", true},
            {LOAN_YEARS, ControlKind::Edit, "No of Years", true},
            {LOAN_PAYMENT, ControlKind::Edit, "Monthly Payment", false},
            {LOAN_ACCOUNT, ControlKind::ComboBox, "Deposit To:", true},
        };
        for (const Field& f : fields) {
            SCOPED_TRACE(f.label);
            const Control* c = p.control(h, f.id);
            // ASSERT leaves only the lambda, but that is enough to keep a missing control from
            // being dereferenced on the next lines.
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->spec.kind, f.kind);
            EXPECT_EQ(c->spec.label, f.label);
            EXPECT_EQ(p.enabled(h, f.id), f.enabled);
        }
        EXPECT_FALSE(p.type_text(h, LOAN_PAYMENT, "1")) << "the payment is computed, never typed";
        const std::pair<int, const char*> buttons[] = {
            {LOAN_OK, "&OK"}, {LOAN_CANCEL, "&CANCEL"}, {LOAN_CALCULATE, "C&ALCULATE"}, {LOAN_HELP, "&HELP"}};
        for (const auto& [id, text] : buttons) {
            ASSERT_NE(p.control(h, id), nullptr) << text;
            EXPECT_EQ(p.control(h, id)->text, text);
        }
        // The default button is the one that Enter presses.
        EXPECT_EQ(p.control(h, LOAN_OK)->spec.kind, ControlKind::DefButton);
        p.press(h, LOAN_CANCEL);
    });
}

TEST_F(LoanDialog, ShowsTheEditedLoanInItsFormats) {
    // Savings is added second and also sorts second, so the loan below, which points at it, must
    // select row 1; with a single account, a selection stuck on row 0 would pass unnoticed.
    add_account("Checking", ACC_INVESTMENT, 100, 2);
    const int savings = add_account("Savings", ACC_INVESTMENT, 100, 4);
    DATA& d = add_event(EVENT_LOAN, "Boat", 45.5f, 60);
    d.sell_age = 55.25f;
    d.amount = 25000;
    d.down_payment = 5000;
    d.rate = 7.5f;
    d.no_years = 5;
    d.monthly_payment = 400.76543f;
    d.to = static_cast<int16_t>(savings);
    edit(0, [&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(shown(LOAN_NAME), "Boat");
        // The numbers are left-aligned and padded with blanks to a fixed width, and the blanks are
        // part of the expected text: 6 characters for ages and the rate, 12 for the two amounts, 2
        // for the years and 11 for the payment. 45.5 thus becomes "45.50" and one blank.
        EXPECT_EQ(shown(LOAN_START_AGE), "45.50 ");
        EXPECT_EQ(shown(LOAN_PAYOFF_AGE), "60.00 ");
        EXPECT_EQ(shown(LOAN_SELL_AGE), "55.25 ");
        EXPECT_EQ(shown(LOAN_AMOUNT), "25000.00    ");
        EXPECT_EQ(shown(LOAN_DOWN_PAYMENT), "5000.00     ");
        EXPECT_EQ(shown(LOAN_RATE), "7.50  ");
        EXPECT_EQ(shown(LOAN_YEARS), "5 ");
        // Four decimals are shown, so 400.76543 loses its last digit.
        EXPECT_EQ(shown(LOAN_PAYMENT), "400.7654   ");
        EXPECT_EQ(p.rows(h, LOAN_ACCOUNT).size(), 2u);
        EXPECT_EQ(p.selection(h, LOAN_ACCOUNT), 1) << "the line of the account the loan goes to";
        p.press(h, LOAN_CANCEL);
    });
}

// 100000 at 8 per cent over 30 years, worked in single precision with 0.01 a double:
// 733.764709, shown as "733.7647   ".
TEST_F(LoanDialog, OkStoresTheLoanWithItsPaymentAndItsAccountsRate) {
    // Savings is added first but Brokerage is listed first, so row order differs from the order of
    // adding. Choosing row 0 therefore proves that OK turns the row into the account's id instead
    // of storing a position.
    add_account("Savings", ACC_INVESTMENT, 100, 4.5f);
    const int brokerage = add_account("Brokerage", ACC_INVESTMENT, 100, 6.25f);
    const int16_t code = add([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(planner.loan_is_up, 1);
        EXPECT_EQ(planner.loan_hDlg, h);
        type_all(p, h, VALID);
        // Only the first nine characters, the length of the name, are compared, so the check does
        // not depend on what the row shows after it.
        ASSERT_EQ(p.rows(h, LOAN_ACCOUNT)[0].substr(0, 9), "Brokerage") << "sorted by name";
        p.select_row(h, LOAN_ACCOUNT, 0);
        p.press(h, LOAN_OK);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(scenario.current_event, 1);
    EXPECT_EQ(planner.loan_is_up, 0);
    const DATA& d = scenario.data[0];
    EXPECT_EQ(d.type, EVENT_LOAN);
    EXPECT_EQ(event_name(d), "Car");
    EXPECT_EQ(d.start_age, 40.0f);
    EXPECT_EQ(d.end_age, 70.0f);
    EXPECT_EQ(d.rate, 8.0f);
    EXPECT_EQ(d.amount, 100000.0f);
    EXPECT_EQ(d.down_payment, 0.0f);
    EXPECT_EQ(d.sell_age, 65.0f);
    EXPECT_EQ(d.no_years, 30);
    // An exact comparison, so it pins the precision of the arithmetic too: worked in double
    // throughout, the payment would be about 733.76457 and would be shown as 733.7646.
    EXPECT_EQ(d.monthly_payment, 733.764709f);
    EXPECT_EQ(shown(LOAN_PAYMENT), "733.7647   ");
    EXPECT_EQ(d.to, brokerage);
    EXPECT_EQ(loan_account_rate(d), 6.25f);
}

TEST_F(LoanDialog, ThePaymentFinancesTheAmountLessTheDownPayment) {
    add([&](HeadlessPlatform& p, HWND h) {
        // 120000 less 20000 leaves the 100000 of VALID at the same rate and term, so the payment
        // must be the same 733.7647.
        type_all(p, h, with(with(VALID, LOAN_AMOUNT, "120000"), LOAN_DOWN_PAYMENT, "20000"));
        p.press(h, LOAN_CALCULATE);
        EXPECT_EQ(shown(LOAN_PAYMENT), "733.7647   ");
        // VALID carries every field, so typing it again also puts the amount back to 100000 and
        // the down payment to 0; only the term differs. Twelve payments of 8698.8457 come to about
        // 104386, the loan and one year's falling interest.
        type_all(p, h, with(VALID, LOAN_YEARS, "1"));
        p.press(h, LOAN_CALCULATE);
        EXPECT_EQ(shown(LOAN_PAYMENT), "8698.8457  ");
        p.press(h, LOAN_CANCEL);
    });
}

// Each bound on its own, the other fields valid: accepted (stored) or refused with its
// string and caption (nothing stored, the dialog stays open).
TEST_F(LoanDialog, FieldsAreAcceptedOnlyWithinTheirBounds) {
    // Each row gives the field, the text, the number of the refusal string (0 if accepted), the
    // caption and the record's member to compare. The member is read for accepted rows only, where
    // nullptr stands for the number of years. The down payment is refused at 100000100 and not
    // tried at 100000001, because floats of that size are 8 apart and 100000001 would round to the
    // bound itself.
    expect_bounds(VALID, {
                             {LOAN_RATE, "1", 0, "", &DATA::rate},
                             {LOAN_RATE, "1000", 0, "", &DATA::rate},
                             {LOAN_RATE, "0.5", 6, "RATE ERROR", nullptr},
                             {LOAN_RATE, "1000.5", 6, "RATE ERROR", nullptr},
                             {LOAN_YEARS, "1", 0, "", nullptr},
                             {LOAN_YEARS, "100", 0, "", nullptr},
                             {LOAN_YEARS, "0", 5, "NO OF YEARS ERROR", nullptr},
                             {LOAN_YEARS, "101", 5, "NO OF YEARS ERROR", nullptr},
                             {LOAN_YEARS, "many", 5, "NO OF YEARS ERROR", nullptr},
                             {LOAN_SELL_AGE, "0", 0, "", &DATA::sell_age},
                             {LOAN_SELL_AGE, "120", 0, "", &DATA::sell_age},
                             {LOAN_SELL_AGE, "120.5", 3, "SELL AGE ERROR", nullptr},
                             {LOAN_START_AGE, "0.99", 7, "START AGE ERROR", nullptr},
                             {LOAN_PAYOFF_AGE, "1", 0, "", &DATA::end_age},
                             {LOAN_PAYOFF_AGE, "120.01", 7, "PAYOFF AGE ERROR", nullptr},
                             {LOAN_AMOUNT, "1", 0, "", &DATA::amount},
                             {LOAN_AMOUNT, "100000000", 0, "", &DATA::amount},
                             {LOAN_AMOUNT, "0.5", 2, "AMOUNT ERROR", nullptr},
                             {LOAN_DOWN_PAYMENT, "0", 0, "", &DATA::down_payment},
                             {LOAN_DOWN_PAYMENT, "100000000", 0, "", &DATA::down_payment},
                             {LOAN_DOWN_PAYMENT, "100000100", 2, "AMOUNT ERROR", nullptr},
                         });
}

// Start age, payoff age, rate, amount, down payment, sell age, years; the description
// before them.
TEST_F(LoanDialog, OkChecksInItsOrderAndStopsAtTheFirstRefusal) {
    // The down payment is 1000 here because a field not reached must still be 0; with the 0 of
    // VALID, a stored down payment would look like one never stored. The steps must stand in the
    // order of the checks: when the rate is the first bad field, start age 40 and payoff age 70
    // are stored and the rest stay 0. The last function runs in every round, so the name must be
    // stored even if the start age is refused.
    expect_check_order(
        with(VALID, LOAN_DOWN_PAYMENT, "1000"),
        {
            {LOAN_START_AGE, "0", "START AGE ERROR", &DATA::start_age},
            {LOAN_PAYOFF_AGE, "200", "PAYOFF AGE ERROR", &DATA::end_age},
            {LOAN_RATE, "0", "RATE ERROR", &DATA::rate},
            {LOAN_AMOUNT, "0", "AMOUNT ERROR", &DATA::amount},
            {LOAN_DOWN_PAYMENT, "-1", "AMOUNT ERROR", &DATA::down_payment},
            {LOAN_SELL_AGE, "-1", "SELL AGE ERROR", &DATA::sell_age},
            {LOAN_YEARS, "0", "NO OF YEARS ERROR", nullptr},
        },
        [](HeadlessPlatform&, HWND) {}, [](const DATA& d) { EXPECT_EQ(event_name(d), "Car"); });
}

TEST_F(LoanDialog, DescriptionsLongerThanFortyNineCharactersAreCut) {
    // One character over the limit, the shortest text that must lose something.
    const std::string fifty(50, 'x');
    add([&](HeadlessPlatform& p, HWND h) {
        type_all(p, h, with(VALID, LOAN_NAME, fifty));
        p.press(h, LOAN_OK);
    });
    EXPECT_EQ(event_name(scenario.data[0]), fifty.substr(0, 49));
}

// An id that no account has (the table empty, or the account deleted) shows no line and
// stays the loan's id; there is no rate to copy, so the loan's account rate is 0.
TEST_F(LoanDialog, AnAccountIdThatNoAccountHasKeepsTheIdAndStoresARateOfZero) {
    struct Case {
        const char* what;
        bool accounts;
    };
    for (const Case c : {Case{"empty table", false}, Case{"account deleted", true}}) {
        SCOPED_TRACE(c.what);
        // Both cases share one fixture object, so the first case's event has to go before the
        // second adds its own at index 0.
        reset_program_state();
        if (c.accounts) add_account("Savings", ACC_INVESTMENT, 100, 4);
        DATA& d = add_event(EVENT_LOAN, "Old loan", 40, 50);
        // No account is really deleted: 7 is simply an id that the one account added above does
        // not have.
        d.to = 7;
        // Starts at a value other than 0, so the 0 expected after OK can only come from OK writing
        // it.
        loan_account_rate(d) = 5.5f;  // the rate of the account it had
        edit(0, [&](HeadlessPlatform& p, HWND h) {
            EXPECT_EQ(p.selection(h, LOAN_ACCOUNT), -1);
            type_all(p, h, VALID);
            p.press(h, LOAN_OK);
            EXPECT_TRUE(p.ended(h));
        });
        EXPECT_EQ(scenario.current_event, 1);
        EXPECT_EQ(scenario.data[0].to, 7);
        EXPECT_EQ(loan_account_rate(scenario.data[0]), 0.0f);
    }
}

TEST_F(LoanDialog, CalculateShowsThePaymentAndCancelThenLeavesNoNewEvent) {
    add_account("Savings", ACC_INVESTMENT, 100, 4);
    // The deposit takes record 0, which makes record 1 the spare one that a new loan would use;
    // its bytes are kept for the comparison at the end.
    add_event(EVENT_DEPOSIT, "Salary", 30, 60);
    const auto before = bytes(1);
    add([&](HeadlessPlatform& p, HWND h) {
        type_all(p, h, VALID);
        p.press(h, LOAN_CALCULATE);
        EXPECT_FALSE(p.ended(h));
        EXPECT_EQ(shown(LOAN_PAYMENT), "733.7647   ");
        // The working copy has to be read while the dialog is open, hence before CANCEL is
        // pressed.
        EXPECT_EQ(working().monthly_payment, 733.764709f) << "CALCULATE stores as OK does";
        EXPECT_EQ(working().type, 0) << "but does not make it an event";
        p.press(h, LOAN_CANCEL);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_EQ(scenario.current_event, 1);
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(planner.loan_is_up, 0);
    // The spare record holds nothing of what was typed: the next addition starts clean.
    EXPECT_EQ(bytes(1), before);
}

// Whatever CALCULATE or a refused OK stored, Cancel, Escape and the close box put the
// edited loan back as it was.
TEST_F(LoanDialog, CancelAfterCalculateOrARefusedOkLeavesTheLoanAsItWas) {
    struct Before {
        const char* what;
        Typed typed;
        int button;
    };
    // The refused cases rely on the order of the checks: the years come last, so all the other
    // fields are stored by then, while a bad sell age stops after the down payment.
    const Before befores[] = {
        {"calculate", VALID, LOAN_CALCULATE},
        {"OK refused at the years", with(VALID, LOAN_YEARS, "0"), LOAN_OK},
        {"OK refused at the sell age", with(VALID, LOAN_SELL_AGE, "130"), LOAN_OK},
    };
    for (Way way : WAYS) {
        for (const Before& b : befores) {
            SCOPED_TRACE(std::string(b.what) + " then way " + std::to_string(static_cast<int>(way)));
            // Nine rounds, three ways of leaving for each of three beginnings, share one window
            // system, so both the program state and the messages are cleared each time.
            reset_program_state();
            ws.messages.clear();
            add_account("Savings", ACC_INVESTMENT, 100, 4);
            // Sorts before Savings and so becomes row 0, the one the script picks.
            const int other = add_account("Other", ACC_INVESTMENT, 100, 9);
            DATA& d = add_event(EVENT_LOAN, "Old loan", 35, 45);
            d.amount = 5000;
            d.rate = 3;
            d.no_years = 10;
            // Taken after the last field is set, or the comparison would fail on the test's own
            // changes.
            const auto before = bytes(0);
            edit(0, [&](HeadlessPlatform& p, HWND h) {
                type_all(p, h, b.typed);
                p.select_row(h, LOAN_ACCOUNT, 0);  // "Other"
                p.press(h, b.button);
                ASSERT_FALSE(p.ended(h));
                // Keeps the test from passing emptily: had the button stored nothing, an unchanged
                // record would say nothing about Cancel.
                ASSERT_NE(working_bytes(), before) << "something was stored";
                close_by(p, h, way);
                EXPECT_TRUE(p.ended(h));
            });
            // Comparing all the record's bytes also covers the fields that no line here names.
            EXPECT_EQ(bytes(0), before);
            EXPECT_NE(scenario.data[0].to, other);
            EXPECT_EQ(planner.loan_is_up, 0);
        }
    }
}

TEST_F(LoanDialog, AddingA91stEventIsRefusedBeforeTheDialogOpens) {
    for (int i = 0; i < MAX_EVENTS; ++i) add_event(EVENT_DEPOSIT, "Salary", 30, 60);
    // The index MAX_EVENTS is one past the last event and names the spare record, which the
    // refused addition must leave alone.
    const auto spare = bytes(MAX_EVENTS);
    // Called directly and not through add, since no script should ever run.
    EXPECT_EQ(DoLoanDlg(0), 0);
    EXPECT_TRUE(ws.dialogs_opened.empty());
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, EVENT_TABLE_FULL_TEXT);
    EXPECT_EQ(scenario.current_event, MAX_EVENTS);
    EXPECT_EQ(bytes(MAX_EVENTS), spare);

    // Editing one of them still opens.
    edit(3, [](HeadlessPlatform& p, HWND h) { p.press(h, LOAN_CANCEL); });
    // A single entry, the one from editing: a full table blocks additions only, and the refused
    // one opened nothing.
    EXPECT_EQ(ws.dialogs_opened, std::vector<std::string>{"loan"});
}

// The base class checks the owner, file, command and context number of the request against the ids
// given in the constructor, here HELP_LOAN.
TEST_F(LoanDialog, HelpShowsItsTopicAndTheDialogStays) { expect_help(); }

}  // namespace
}  // namespace qm::test
